#!/usr/bin/env python3
"""Makes a tree of web pages for the benchmarks of runs and scans.

    make-pages.py DIR [--files N] [--dirs D] [--size BYTES] [--hits K] [--hit-every E] [--seed S]

N pages go round-robin into D folders, two levels deep (sectionNN/folderNNNN, about
the square root of D sections). Of every ten pages eight end in .htm, one in .html and
one in .txt, so masks have something to leave out. A page is at least BYTES long, its
lines end in CR LF, and it holds the word "needle" K times (only every E-th page does), every second one spelled
"Needle", so exact and case-insensitive runs find different counts. Every fifth page
holds one accented line; every tenth is written as Latin-1, the others as UTF-8.

The same arguments always give the same bytes, so figures taken on different days
compare.
"""
import argparse
import os
import random

FILLER = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod "
          "tempor incididunt ut labore et dolore magna aliqua").split()
WORDS_PER_LINE = 12
ACCENTED_LINE = "<p>caf\u00e9 cr\u00e8me</p>\r\n"


def page_lines(rng, size, hits, number):
    """The page's lines: a head, filler up to SIZE characters, then HITS needles."""
    lines = ["<html><head><title>Page %d</title></head><body>\r\n" % number]
    length = len(lines[0])
    while length < size:
        words = " ".join(rng.choice(FILLER) for _ in range(WORDS_PER_LINE))
        lines.append("<p>" + words + "</p>\r\n")
        length += len(lines[-1])
    # A needle opens a random body line (never the head); a line may take several.
    for hit in range(hits):
        at = rng.randrange(1, len(lines))
        needle = "Needle" if hit % 2 else "needle"
        lines[at] = lines[at].replace("<p>", "<p>" + needle + " ", 1)
    if number % 5 == 0:
        lines.insert(1, ACCENTED_LINE)
    lines.append("</body></html>\r\n")
    return lines


def page_bytes(rng, size, hits, number):
    encoding = "latin-1" if number % 10 == 0 else "utf-8"
    return "".join(page_lines(rng, size, hits, number)).encode(encoding)


def folder_paths(top, count):
    sections = max(1, int(count ** 0.5))
    return [os.path.join(top, "section%02d" % (n % sections), "folder%04d" % n)
            for n in range(count)]


def page_name(number):
    kind = number % 10
    extension = ".txt" if kind == 9 else ".html" if kind == 8 else ".htm"
    return "page%05d%s" % (number, extension)


def main():
    parser = argparse.ArgumentParser(description="Make a tree of web pages for the benchmarks.")
    parser.add_argument("dir")
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--dirs", type=int, default=100)
    parser.add_argument("--size", type=int, default=20000)
    parser.add_argument("--hits", type=int, default=4)
    parser.add_argument("--hit-every", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    # One generator for the whole tree, drawn from in page order: that order is
    # what makes the bytes repeatable.
    rng = random.Random(args.seed)
    folders = folder_paths(args.dir, args.dirs)
    for folder in folders:
        os.makedirs(folder, exist_ok=True)
    for number in range(args.files):
        path = os.path.join(folders[number % len(folders)], page_name(number))
        with open(path, "wb") as out:
            hits = args.hits if number % args.hit_every == 0 else 0
            out.write(page_bytes(rng, args.size, hits, number))


if __name__ == "__main__":
    main()
