/*
 * Turns names from bytes into QString and back, and asks the system about paths by their bytes.
 * characterLength decides what counts as a UTF-8 character; firstInvalidUtf8, nameFromNative and
 * quoted step through their bytes by its answer. A byte it rejects becomes one code unit, 0xDC00
 * plus the byte, and nativeName subtracts that base again. quoted works on the bytes from
 * nativeName, so such a byte can be written in octal.
 */
#include "storage/FileNames.h"

#include <cerrno>

#include <sys/stat.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t u)
{
    return u >= 0xDC80 && u <= 0xDCFF;
}

} // namespace

// `at` must lie inside bytes, as the lead byte is read before any length is checked.
int FileNames::characterLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes.at(i)); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    // low and high bound the second byte only, where a lead can still begin an overlong form, a
    // surrogate or a value past U+10FFFF. The bytes after it may be anything from 0x80 to 0xBF.
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        // ED A0 80 would be U+D800, a surrogate, so after ED the second byte ends at 0x9F.
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A character cut off by the end counts as none; this must come before the reads of the
    // following bytes.
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

qsizetype FileNames::firstInvalidUtf8(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = FileNames::characterLength(bytes, i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

QString FileNames::nameFromNative(QByteArrayView bytes)
{
    qsizetype invalid = firstInvalidUtf8(bytes);
    if (invalid < 0)
        return QString::fromUtf8(bytes);
    QString name = QString::fromUtf8(bytes.first(invalid));
    for (qsizetype i = invalid; i < bytes.size();) {
        const int length = FileNames::characterLength(bytes, i);
        // Only this one byte is escaped, and the scan goes on at the next. In the bytes of
        // caf\351.htm, 0xE9 looks like the lead of three bytes, but the dot cannot follow it: it
        // becomes U+DCE9 and ".htm" stays text.
        if (length == 0) {
            name += QChar(char16_t(kEscapeBase + uchar(bytes.at(i))));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        }
    }
    return name;
}

bool FileNames::hasForeignBytes(QStringView name)
{
    for (const QChar c : name)
        if (isEscape(c.unicode()))
            return true;
    return false;
}

QByteArray FileNames::nativeName(QStringView name)
{
    if (!hasForeignBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (!isEscape(u))
            continue;
        bytes += name.sliced(runStart, i - runStart).toUtf8();
        bytes += char(u - kEscapeBase);
        runStart = i + 1;
    }
    bytes += name.sliced(runStart).toUtf8();
    return bytes;
}

FileNames::Kind FileNames::kindOf(const QString &path, int *osError)
{
    const QByteArray native = nativeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        // Saved at once, since the lstat below may overwrite errno.
        const int err = errno;
        if (osError)
            *osError = err;
        // The name itself exists though following it failed, so it is a link whose target cannot
        // be reached, whatever the reason.
        if (::lstat(native.constData(), &st) == 0)
            return Kind::Link;
        // ENOTDIR means that a part of the path before the last is no folder, so nothing can stand
        // there.
        return err == ENOENT || err == ENOTDIR ? Kind::Missing : Kind::Unreachable;
    }
    return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// Any failure of lstat gives false, so a missing path is no link.
bool FileNames::isLink(const QString &path)
{
    struct stat st {};
    return ::lstat(nativeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {
// What git writes for a byte of a quoted name; nothing for one that stands as it is.
const char *escapeOf(uchar byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case '"': return "\\\"";
    case '\\': return "\\\\";
    default: return nullptr;
    }
}

bool needsOctal(uchar byte)
{
    return byte < 0x20 || byte == 0x7f;
}

// Padded to three digits, so that a digit following in the name is not read as part of the number:
// byte 1 before "7" gives \0017.
QByteArray octal(uchar byte)
{
    return '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
}
} // namespace

// The quoted form is built along the way, and `needed` tells at the end whether it or the
// untouched name is returned.
QString FileNames::quoted(const QString &name)
{
    const QByteArray bytes = nativeName(name);
    QByteArray out = "\"";
    bool needed = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar byte = uchar(bytes.at(i));
        if (const char *escape = escapeOf(byte)) {
            out += escape;
            needed = true;
            ++i;
            continue;
        }
        const int length = characterLength(bytes, i);
        // The C1 controls (U+0080..U+009F) are acted on by terminals too.
        const bool c1 = length == 2 && byte == 0xC2 && uchar(bytes.at(i + 1)) < 0xA0;
        if (length == 0 || c1 || needsOctal(byte)) {
            // A C1 control has both its bytes written: U+0085 is C2 85 and gives \302\205. A byte
            // that starts no character has length 0 and is taken alone.
            for (int k = 0; k < qMax(length, 1); ++k)
                out += octal(uchar(bytes.at(i + k)));
            needed = true;
            i += qMax(length, 1);
            continue;
        }
        out += bytes.mid(i, length);
        i += length;
    }
    if (!needed)
        return name;
    out += '"';
    return QString::fromUtf8(out);
}

QStringList FileNames::argumentsFromNative(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << nameFromNative(QByteArrayView(argv[i]));
    return arguments;
}
