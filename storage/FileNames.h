#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// A name on this platform is bytes: most are UTF-8, but old sites and archives hold
// names in Latin-1 and other code pages. Such a name is held in a QString with each
// byte that is no part of a UTF-8 character as a lone surrogate U+DC80..U+DCFF (no
// valid text holds one), so that it turns back into exactly its bytes. Every path that
// reaches the file system goes through nativeName(); every name read from it, and the
// program's arguments, through nameFromNative().
namespace FileNames {

QString nameFromNative(QByteArrayView bytes);
QByteArray nativeName(QStringView name);

// The program's arguments (argv[0] included), each as nameFromNative() gives it.
QStringList argumentsFromNative(int argc, char **argv);

// A name as git prints one: as it is, unless it holds a control character (C1
// included), a quote, a backslash or a byte that is no part of a UTF-8 character;
// then in double quotes, with \n, \t, \", \\ ... and such bytes in octal
// (caf\351.htm). For every place a name reaches a terminal.
QString quoted(const QString &name);

// True when the name holds a byte that is no part of a UTF-8 character.
bool hasForeignBytes(QStringView name);

// The 0-based offset of the first byte that is no part of a UTF-8 character; -1 when
// the bytes are UTF-8 throughout.
qsizetype firstInvalidUtf8(QByteArrayView bytes);

// The length of the UTF-8 character that starts at `at`, or 0 when none does
// (overlong forms, surrogates and code points past U+10FFFF start none).
int characterLength(QByteArrayView bytes, qsizetype at);

// What a path names, links followed (Link: a link that leads nowhere, or to a loop;
// Unreachable: it cannot be looked at, such as in a folder without permission, with
// the errno in `osError`); for names Qt's file classes would turn into other bytes.
enum class Kind { Missing, File, Folder, Other, Link, Unreachable };
Kind kindOf(const QString &path, int *osError = nullptr);
bool isLink(const QString &path);

} // namespace FileNames
