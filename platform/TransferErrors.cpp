/*
 * Turns a numeric transfer error code into the text shown for it, in the program's current
 * language. The codes and their English texts sit in one constant table, ordered by code, and the
 * single public function finds a code there by binary search and passes its text through Qt's
 * translation. The table holds the untranslated text, so the language is settled at each call and
 * not when the program starts. A code the table lacks gives an empty optional, which leaves the
 * choice of a fallback to the caller.
 */
#include "platform/TransferErrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {
// One entry of the table, filled by position, so the order of the two fields must match the braces
// in kRows. It has only a plain number and a pointer to a string literal, which is what lets the
// whole table be constexpr: it needs no construction at start-up and nothing to free.
struct Row
{
    // The search key. Rows must stay in ascending order of it, and a new row goes in its sorted
    // place: the binary search would otherwise miss codes that are in the table. Each code stands
    // once; of two rows with the same code only the first would ever be found.
    int code;
    // The English source text, which is also the key the translation is looked up by.
    // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's lupdate tool.
    // Changing even one letter here, a misspelling included, detaches the text from its existing
    // translations until those are updated too.
    const char *message;
};

// Sorted by code. The texts are the transfer component's own, typos included.
constexpr Row kRows[] = {
    {7, QT_TRANSLATE_NOOP("TransferErrors", "Out of memory")},
    {13, QT_TRANSLATE_NOOP("TransferErrors", "Type mismatch")},
    {380, QT_TRANSLATE_NOOP("TransferErrors", "Invalid property value:resume next")},
    {35750, QT_TRANSLATE_NOOP("TransferErrors", "Unable to open internet handle.")},
    {35751, QT_TRANSLATE_NOOP("TransferErrors", "Unable to open URL")},
    {35752, QT_TRANSLATE_NOOP("TransferErrors", "URL is malformed")},
    {35753, QT_TRANSLATE_NOOP("TransferErrors", "Protocol not supported for this method")},
    {35754, QT_TRANSLATE_NOOP("TransferErrors", "Unable to connect to remote host")},
    {35755, QT_TRANSLATE_NOOP("TransferErrors", "No remote computer is specified")},
    {35756, QT_TRANSLATE_NOOP("TransferErrors", "Unable to complete request")},
    {35757, QT_TRANSLATE_NOOP("TransferErrors", "You must execute an operation before retrieving data")},
    {35758, QT_TRANSLATE_NOOP("TransferErrors", "Unable to retrieve data")},
    {35759, QT_TRANSLATE_NOOP("TransferErrors", "FTP command failed")},
    {35760, QT_TRANSLATE_NOOP("TransferErrors", "Cannot coerce type")},
    {35761, QT_TRANSLATE_NOOP("TransferErrors", "Request timed out")},
    {35762, QT_TRANSLATE_NOOP("TransferErrors", "Not a valid or supported command")},
    {35763, QT_TRANSLATE_NOOP("TransferErrors", "Invalid operation  argument")},
    {35764, QT_TRANSLATE_NOOP("TransferErrors", "Still executing last request")},
    {35765, QT_TRANSLATE_NOOP("TransferErrors", "This call is not valid for an FTP connection")},
    {35767, QT_TRANSLATE_NOOP("TransferErrors", "Out of handles")},
    {35768, QT_TRANSLATE_NOOP("TransferErrors", "Timeout")},
    {35769, QT_TRANSLATE_NOOP("TransferErrors", "Extended error.")},
    {35770, QT_TRANSLATE_NOOP("TransferErrors", "Internal error.")},
    {35771, QT_TRANSLATE_NOOP("TransferErrors", "Invalid URL.")},
    {35772, QT_TRANSLATE_NOOP("TransferErrors", "Unrecognized scheme")},
    {35773, QT_TRANSLATE_NOOP("TransferErrors", "Name not resolved.")},
    {35774, QT_TRANSLATE_NOOP("TransferErrors", "Protocol not found.")},
    {35775, QT_TRANSLATE_NOOP("TransferErrors", "Invalid option.")},
    {35776, QT_TRANSLATE_NOOP("TransferErrors", "Bad option length.")},
    {35777, QT_TRANSLATE_NOOP("TransferErrors", "Option not settable")},
    {35778, QT_TRANSLATE_NOOP("TransferErrors", "Shutdown")},
    {35779, QT_TRANSLATE_NOOP("TransferErrors", "Incorrect User name.")},
    {35780, QT_TRANSLATE_NOOP("TransferErrors", "Incorrect password.")},
    {35781, QT_TRANSLATE_NOOP("TransferErrors", "Login failure.")},
    {35782, QT_TRANSLATE_NOOP("TransferErrors", "Invalid operaion.")},
    {35783, QT_TRANSLATE_NOOP("TransferErrors", "Operation cancelled.")},
    {35784, QT_TRANSLATE_NOOP("TransferErrors", "Incorrect handle type.")},
    {35785, QT_TRANSLATE_NOOP("TransferErrors", "Incorrect handle state.")},
    {35786, QT_TRANSLATE_NOOP("TransferErrors", "Not a proxy.")},
    {35787, QT_TRANSLATE_NOOP("TransferErrors", "Registry value not found.")},
    {35788, QT_TRANSLATE_NOOP("TransferErrors", "Bad registry parameter.")},
    {35789, QT_TRANSLATE_NOOP("TransferErrors", "No direct access.")},
    {35790, QT_TRANSLATE_NOOP("TransferErrors", "No context.")},
    {35791, QT_TRANSLATE_NOOP("TransferErrors", "No callback.")},
    {35792, QT_TRANSLATE_NOOP("TransferErrors", "Request pending.")},
    {35793, QT_TRANSLATE_NOOP("TransferErrors", "Incorrect format.")},
    {35794, QT_TRANSLATE_NOOP("TransferErrors", "Item not found.")},
    {35795, QT_TRANSLATE_NOOP("TransferErrors", "Cannot connect.")},
    {35796, QT_TRANSLATE_NOOP("TransferErrors", "Connection aborted.")},
    {35797, QT_TRANSLATE_NOOP("TransferErrors", "Connection reset.")},
    {35798, QT_TRANSLATE_NOOP("TransferErrors", "Force entry.")},
    {35799, QT_TRANSLATE_NOOP("TransferErrors", "Invalid proxy reques")},
    {35800, QT_TRANSLATE_NOOP("TransferErrors", "Would block.")},
    {35802, QT_TRANSLATE_NOOP("TransferErrors", "Handle exists.")},
    {35803, QT_TRANSLATE_NOOP("TransferErrors", "Security certificate date invalid.")},
    {35804, QT_TRANSLATE_NOOP("TransferErrors", "Security certificate number invalid.")},
    {35806, QT_TRANSLATE_NOOP("TransferErrors", "HTTPS to HTTP on redirect.")},
    {35807, QT_TRANSLATE_NOOP("TransferErrors", "Mixed security")},
    {35808, QT_TRANSLATE_NOOP("TransferErrors", "Change post is not secure")},
    {35809, QT_TRANSLATE_NOOP("TransferErrors", "Post is non-secure.")},
    {35810, QT_TRANSLATE_NOOP("TransferErrors", "Client authorization certificate needed.")},
    {35811, QT_TRANSLATE_NOOP("TransferErrors", "Invalid client authorization.")},
    {35812, QT_TRANSLATE_NOOP("TransferErrors", "Client Authorization not set up.")},
    {35813, QT_TRANSLATE_NOOP("TransferErrors", "Async thread failed.")},
    {35814, QT_TRANSLATE_NOOP("TransferErrors", "Redirect scheme change.")},
    {35876, QT_TRANSLATE_NOOP("TransferErrors", "FTP: transfer in progress.")},
    {35877, QT_TRANSLATE_NOOP("TransferErrors", "Connection dropped.")},
    {35896, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: protocol error.")},
    {35897, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: not a file.")},
    {35898, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: data error.")},
    {35899, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: end of data.")},
    {35900, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: invalid locator.")},
    {35901, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: incorrect locator type.")},
    {35902, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: not Gopher plus.")},
    {35903, QT_TRANSLATE_NOOP("TransferErrors", "Gopher: attribute not found.")},
    {35904, QT_TRANSLATE_NOOP("TransferErrors", "Gopher:unknown locator.")},
    {35916, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: header not found.")},
    {35917, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: downlevel server.")},
    {35918, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: invalid server response.")},
    {35919, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: invalid header.")},
    {35920, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: invalid query request.")},
    {35921, QT_TRANSLATE_NOOP("TransferErrors", "HTTP:Header alread exists.")},
    {35922, QT_TRANSLATE_NOOP("TransferErrors", "HTTP: redirect failed.")},
    {35923, QT_TRANSLATE_NOOP("TransferErrors", "Security channel error.")},
    {35924, QT_TRANSLATE_NOOP("TransferErrors", "Unable to cache file.")},
};
} // namespace

// Accepts any int, negative ones and zero included, since the code is only compared and never used
// as an index. The empty optional tells an unknown code apart from a known one without reserving a
// special text for it.
std::optional<QString> transferErrorMessage(int code)
{
    // Finds the first row whose code is not less than the one asked for, which need not be an
    // exact match. For 35754 it is that very row; for 35766, which has no row, it is the row of
    // 35767; for 35925, above the last code, it is the end of the table.
    const auto row = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                                      [](const Row &r, int c) { return r.code < c; });
    // The end must be tested first, as there is no row to read there. The comparison then rejects
    // a neighbour: 35766 landed on 35767, so the result is empty and not "Out of handles".
    if (row == std::end(kRows) || row->code != code)
        return std::nullopt;
    // The context has to be the same "TransferErrors" that the rows are marked with, or no
    // translation would be found. Where none is installed for a text, Qt returns the English
    // source text itself, so a known code still gets its message.
    return QCoreApplication::translate("TransferErrors", row->message);
}
