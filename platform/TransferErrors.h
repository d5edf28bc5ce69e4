#pragma once

#include <QString>
#include <optional>

// The transfer error table: the codes a failed fetch reports (HttpFetch::Result::errorCode)
// and the messages the update check shows for them. The codes the program itself
// raises have names; the table (TransferErrors.cpp) lists every code with its message.
namespace TransferCode {
enum Code : int {
    UrlOpenFailed = 35751,
    UrlMalformed = 35752,
    ProtocolNotSupported = 35753,
    ConnectFailed = 35754,
    NoRemoteHost = 35755,
    RequestFailed = 35756,
    RetrieveFailed = 35758, // the body exceeded its cap
    RequestTimedOut = 35761,
    UnrecognizedScheme = 35772,
    NameNotResolved = 35773,
    LoginFailure = 35781,
    OperationCancelled = 35783,
    CannotConnect = 35795,
    ConnectionAborted = 35796,
    CertificateDateInvalid = 35803,
    CertificateNameInvalid = 35804,
    HttpsToHttpRedirect = 35806,
    InvalidServerResponse = 35918,
    RedirectFailed = 35922,
    SecurityChannelError = 35923,
};
} // namespace TransferCode

// The message the update check shows for a failed transfer's code, or nothing for a
// code the table does not list.
std::optional<QString> transferErrorMessage(int code);
