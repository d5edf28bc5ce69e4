#include "platform/HttpFetch.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// Further codes of the transfer error table.
constexpr int kUrlOpenFailed = 35751;
constexpr int kProtocolNotSupported = 35753;
constexpr int kConnectFailed = 35754;
constexpr int kNameNotResolved = 35773;
constexpr int kLoginFailure = 35781;
constexpr int kCannotConnect = 35795;
constexpr int kConnectionAborted = 35796;
constexpr int kCertificateDateInvalid = 35803;
constexpr int kCertificateNameInvalid = 35804;
constexpr int kHttpsToHttpRedirect = 35806;
constexpr int kInvalidServerResponse = 35918;
constexpr int kRedirectFailed = 35922;
constexpr int kSecurityChannelError = 35923;

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

#if QT_CONFIG(ssl)
int sslErrorCode(const QList<QSslError> &errors)
{
    for (const QSslError &e : errors) {
        switch (e.error()) {
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return kCertificateDateInvalid;
        case QSslError::HostNameMismatch:
            return kCertificateNameInvalid;
        default:
            break;
        }
    }
    return kSecurityChannelError;
}
#endif
} // namespace

int transferErrorCode(int qtNetworkError)
{
    switch (QNetworkReply::NetworkError(qtNetworkError)) {
    case QNetworkReply::NoError: return 0;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError: return kNameNotResolved;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError: return kCannotConnect;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError: return kConnectionAborted;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return HttpFetch::RequestTimedOut;
    case QNetworkReply::OperationCanceledError: return HttpFetch::OperationCancelled;
    case QNetworkReply::SslHandshakeFailedError: return kSecurityChannelError;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return kConnectFailed;
    case QNetworkReply::TooManyRedirectsError: return kRedirectFailed;
    case QNetworkReply::InsecureRedirectError: return kHttpsToHttpRedirect;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError: return kLoginFailure;
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError: return kUrlOpenFailed;
    case QNetworkReply::ProtocolUnknownError: return HttpFetch::UnrecognizedScheme;
    case QNetworkReply::ProtocolInvalidOperationError: return kProtocolNotSupported;
    case QNetworkReply::ProtocolFailure: return kInvalidServerResponse;
    case QNetworkReply::UnknownServerError: return HttpFetch::RequestFailed;
    default: return HttpFetch::RequestFailed; // server errors (5xx) and the unknown rest
    }
}

void HttpFetch::cancel()
{
    if (m_abort)
        m_abort();
}

HttpFetch::Result HttpFetch::get(const QUrl &url, const StateHandler &onState)
{
    Result result;
    const auto fail = [&](int code, const QString &detail) {
        result = Result{false, {}, code, result.httpStatus, detail};
        if (onState)
            onState(Error, code);
        return result;
    };
    if (!url.isValid())
        return fail(UrlMalformed, url.errorString());
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return fail(UnrecognizedScheme, scheme);
    if (url.host().isEmpty())
        return fail(NoRemoteHost, url.toString());

    enum class Ending { None, Cancelled, TimedOut, TooBig } ending = Ending::None;
    int sslCode = 0;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QNetworkAccessManager manager;
    // The loopback never goes through a proxy (tests and a local update server).
    if (isLoopback(url))
        manager.setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Valdrix"));
    QNetworkReply *reply = manager.get(request);
    reply->setReadBufferSize(64 * 1024);
    if (onState)
        onState(Requesting, 0);

    const auto endAs = [&](Ending why) {
        if (ending == Ending::None)
            ending = why;
        if (!reply->isFinished())
            reply->abort();
    };
    m_abort = [&] { endAs(Ending::Cancelled); };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { endAs(Ending::TimedOut); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBodyBytes)
            endAs(Ending::TooBig);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (result.body.isEmpty() && onState)
            onState(ReceivingResponse, 0);
        const QByteArray chunk = reply->read(m_maxBodyBytes + 1 - result.body.size());
        result.body += chunk;
        if (result.body.size() > m_maxBodyBytes)
            endAs(Ending::TooBig);
    });
#if QT_CONFIG(ssl)
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
            [&](const QList<QSslError> &errors) { sslCode = sslErrorCode(errors); });
#endif
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the program quits; the transfer is then abandoned.
    if (!reply->isFinished())
        endAs(Ending::Cancelled);
    m_abort = nullptr;
    deadline.stop();
    if (ending == Ending::None && reply->bytesAvailable() > 0)
        result.body += reply->read(m_maxBodyBytes + 1 - result.body.size());

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString detail = reply->errorString();
    switch (ending) {
    case Ending::Cancelled: return fail(OperationCancelled, detail);
    case Ending::TimedOut: return fail(RequestTimedOut, detail);
    case Ending::TooBig: return fail(RetrieveFailed, QStringLiteral("body larger than %1 bytes").arg(m_maxBodyBytes));
    case Ending::None: break;
    }
    if (result.body.size() > m_maxBodyBytes)
        return fail(RetrieveFailed, QStringLiteral("body larger than %1 bytes").arg(m_maxBodyBytes));
    if (reply->error() == QNetworkReply::SslHandshakeFailedError && sslCode)
        return fail(sslCode, detail);
    if (reply->error() != QNetworkReply::NoError)
        return fail(transferErrorCode(reply->error()), detail);
    result.ok = true;
    if (onState)
        onState(ResponseCompleted, 0);
    return result;
}
