#pragma once

#include <QStringView>

// Matches a path against a glob as git matches its ignore patterns: '*' and '?' never
// match a '/', "[a-z]", "[!abc]" and "[^abc]" are classes (with "[:alpha:]" and its
// kin), a backslash makes the next character literal, and "**" between slashes or at
// either end of the pattern matches any number of folders ("a/**/b" matches "a/b",
// "**/b" matches "b" at any depth, "a/**" everything inside a). Letter case counts.
bool pathGlobMatches(QStringView pattern, QStringView path);
