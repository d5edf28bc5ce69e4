/*
 * Turns a transfer's numeric error code into the text to show, by binary search in a constant
 * table. The lookup changes no state, so calls may come in any order. A code without a row gives
 * an empty optional rather than a general text, which leaves the caller to decide what happens
 * then.
 */
#include "auxwin/TransferErrors.h"

#include <algorithm>
#include <iterator>

namespace {
// The message points to a string literal, which lives as long as the program, so a row owns
// nothing and the table can be built at compile time.
struct Row
{
    int code;
    const char *message;
};

// Sorted by code. The texts are the transfer component's own, typos included.
constexpr Row kRows[] = {
    {7, "Out of memory"},
    {13, "Type mismatch"},
    {380, "Invalid property value:resume next"},
    {35750, "Unable to open internet handle."},
    {35751, "Unable to open URL"},
    {35752, "URL is malformed"},
    {35753, "Protocol not supported for this method"},
    {35754, "Unable to connect to remote host"},
    {35755, "No remote computer is specified"},
    {35756, "Unable to complete request"},
    {35757, "You must execute an operation before retrieving data"},
    {35758, "Unable to retrieve data"},
    {35759, "FTP command failed"},
    {35760, "Cannot coerce type"},
    {35761, "Request timed out"},
    {35762, "Not a valid or supported command"},
    {35763, "Invalid operation  argument"},
    {35764, "Still executing last request"},
    {35765, "This call is not valid for an FTP connection"},
    {35767, "Out of handles"},
    {35768, "Timeout"},
    {35769, "Extended error."},
    {35770, "Internal error."},
    {35771, "Invalid URL."},
    {35772, "Unrecognized scheme"},
    {35773, "Name not resolved."},
    {35774, "Protocol not found."},
    {35775, "Invalid option."},
    {35776, "Bad option length."},
    {35777, "Option not settable"},
    {35778, "Shutdown"},
    {35779, "Incorrect User name."},
    {35780, "Incorrect password."},
    {35781, "Login failure."},
    {35782, "Invalid operaion."},
    {35783, "Operation cancelled."},
    {35784, "Incorrect handle type."},
    {35785, "Incorrect handle state."},
    {35786, "Not a proxy."},
    {35787, "Registry value not found."},
    {35788, "Bad registry parameter."},
    {35789, "No direct access."},
    {35790, "No context."},
    {35791, "No callback."},
    {35792, "Request pending."},
    {35793, "Incorrect format."},
    {35794, "Item not found."},
    {35795, "Cannot connect."},
    {35796, "Connection aborted."},
    {35797, "Connection reset."},
    {35798, "Force entry."},
    {35799, "Invalid proxy reques"},
    {35800, "Would block."},
    {35802, "Handle exists."},
    {35803, "Security certificate date invalid."},
    {35804, "Security certificate number invalid."},
    {35806, "HTTPS to HTTP on redirect."},
    {35807, "Mixed security"},
    {35808, "Change post is not secure"},
    {35809, "Post is non-secure."},
    {35810, "Client authorization certificate needed."},
    {35811, "Invalid client authorization."},
    {35812, "Client Authorization not set up."},
    {35813, "Async thread failed."},
    {35814, "Redirect scheme change."},
    {35876, "FTP: transfer in progress."},
    {35877, "Connection dropped."},
    {35896, "Gopher: protocol error."},
    {35897, "Gopher: not a file."},
    {35898, "Gopher: data error."},
    {35899, "Gopher: end of data."},
    {35900, "Gopher: invalid locator."},
    {35901, "Gopher: incorrect locator type."},
    {35902, "Gopher: not Gopher plus."},
    {35903, "Gopher: attribute not found."},
    {35904, "Gopher:unknown locator."},
    {35916, "HTTP: header not found."},
    {35917, "HTTP: downlevel server."},
    {35918, "HTTP: invalid server response."},
    {35919, "HTTP: invalid header."},
    {35920, "HTTP: invalid query request."},
    {35921, "HTTP:Header alread exists."},
    {35922, "HTTP: redirect failed."},
    {35923, "Security channel error."},
    {35924, "Unable to cache file."},
};
} // namespace

// Takes any int, negative ones included: the search ends on a row or past the last one, and the
// check after it tells a match from a mere neighbour.
std::optional<QString> transferErrorMessage(int code)
{
    // Finds the first row whose code is not less than the one asked for. This relies on ascending
    // codes: a row added out of order could hide itself or others. If two rows had the same code,
    // the first would win.
    const auto row = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                                      [](const Row &r, int c) { return r.code < c; });
    // The end test must come first, as there is no row to read there; 40000 ends up there. 35766
    // falls in a gap: the search stops at 35767 and the codes differ.
    if (row == std::end(kRows) || row->code != code)
        return std::nullopt;
    // Latin-1 is enough because the texts are plain ASCII.
    return QString::fromLatin1(row->message);
}
