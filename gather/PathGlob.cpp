/*
 * Compares a path with a glob by walking both from the left. For plain characters, '?' and
 * classes, matchFrom moves its two positions on together, asking classMatches about a "[...]"
 * group. At a star it tries one length after another, calling itself for the rest of the pattern
 * and path, and the outcome of those tries is its answer. The two positions are its whole state,
 * so a failed try leaves nothing to undo.
 */
#include "gather/PathGlob.h"

#include <QString>

namespace {

// The character class at pattern[at] == '['; sets `end` past its ']'. A class with no
// closing ']' is no class: the caller then takes the '[' literally.
bool classMatches(QStringView pattern, qsizetype at, QChar c, qsizetype &end, bool &wellFormed)
{
    qsizetype i = at + 1;
    bool negated = false;
    if (i < pattern.size() && (pattern.at(i) == u'!' || pattern.at(i) == u'^')) {
        negated = true;
        ++i;
    }
    bool matched = false;
    bool first = true;
    for (; i < pattern.size(); first = false) {
        QChar lo = pattern.at(i);
        // A ']' straight after "[" or "[!" is a member, not the end: "[]a]" matches ']' or 'a'.
        if (lo == u']' && !first) {
            end = i + 1;
            wellFormed = true;
            return matched != negated;
        }
        if (lo == u'[' && i + 1 < pattern.size() && pattern.at(i + 1) == u':') {
            const qsizetype close = pattern.indexOf(QStringLiteral(":]"), i + 2);
            // Without a ":]" further on, the '[' is an ordinary member. A closed name that is not
            // listed here adds no match but is still skipped whole.
            if (close > 0) {
                const QStringView name = pattern.sliced(i + 2, close - i - 2);
                if ((name == u"alpha" && c.isLetter()) || (name == u"digit" && c.isDigit())
                    || (name == u"alnum" && c.isLetterOrNumber()) || (name == u"space" && c.isSpace())
                    || (name == u"upper" && c.isUpper()) || (name == u"lower" && c.isLower())
                    || (name == u"punct" && c.isPunct())
                    || (name == u"xdigit" && (c.isDigit() || QStringView(u"abcdefABCDEF").contains(c))))
                    matched = true;
                i = close + 2;
                continue;
            }
        }
        if (lo == u'\\' && i + 1 < pattern.size())
            lo = pattern.at(++i);
        ++i;
        QChar hi = lo;
        // A '-' just before the ']' is no range: "[a-]" matches 'a' or '-'.
        if (i + 1 < pattern.size() && pattern.at(i) == u'-' && pattern.at(i + 1) != u']') {
            hi = pattern.at(i + 1);
            i += 2;
            if (hi == u'\\' && i < pattern.size())
                hi = pattern.at(i++);
        }
        // A single member has hi equal to lo; a reversed range such as "[z-a]" adds nothing.
        if (c >= lo && c <= hi)
            matched = true;
    }
    wellFormed = false;
    return false;
}

// pattern[p..] against path[t..]; `p == 0` or a '/' before p makes "**" special.
bool matchFrom(QStringView pattern, qsizetype p, QStringView path, qsizetype t)
{
    while (p < pattern.size()) {
        const QChar pc = pattern.at(p);
        if (pc == u'*') {
            qsizetype stars = p;
            while (stars < pattern.size() && pattern.at(stars) == u'*')
                ++stars;
            const bool atFolderStart = p == 0 || pattern.at(p - 1) == u'/';
            const bool atFolderEnd = stars == pattern.size() || pattern.at(stars) == u'/';
            if (stars - p >= 2 && atFolderStart && atFolderEnd) {
                if (stars == pattern.size())
                    return true; // "a/**": everything below
                // "**/": zero or more whole folders, then the rest.
                for (qsizetype at = t; at <= path.size(); ++at) {
                    if ((at == t || path.at(at - 1) == u'/') && matchFrom(pattern, stars + 1, path, at))
                        return true;
                }
                return false;
            }
            // Any run of characters within one folder name.
            for (qsizetype at = t; at <= path.size(); ++at) {
                if (matchFrom(pattern, stars, path, at))
                    return true;
                if (at < path.size() && path.at(at) == u'/')
                    return false;
            }
            return false;
        }
        // Stars are handled above this test because they may match nothing: "a*" still matches "a"
        // with the path used up.
        if (t >= path.size())
            return false;
        const QChar c = path.at(t);
        if (pc == u'?') {
            if (c == u'/')
                return false;
            ++p;
        } else if (pc == u'[') {
            qsizetype end = p;
            bool wellFormed = false;
            const bool matched = classMatches(pattern, p, c, end, wellFormed);
            if (wellFormed) {
                // A negated class such as "[!a]" would accept a '/', so the slash is refused
                // separately.
                if (!matched || c == u'/')
                    return false;
                p = end;
            } else {
                if (c != pc)
                    return false;
                ++p;
            }
        } else {
            QChar literal = pc;
            if (pc == u'\\') {
                if (p + 1 >= pattern.size())
                    return false; // a pattern may not end in a lone backslash
                literal = pattern.at(++p);
            }
            if (c != literal)
                return false;
            ++p;
        }
        ++t;
    }
    // The path must be used up too: "a" does not match "ab".
    return t == path.size();
}

} // namespace

bool pathGlobMatches(QStringView pattern, QStringView path)
{
    return matchFrom(pattern, 0, path, 0);
}
