/*
 * Fetches one http or https page with a blocking GET and turns the outcome into a result or a
 * table code. get() first refuses URLs it cannot fetch, then lets runTransfer() wait in a local
 * event loop, where the network, a deadline, a size cap and cancel() compete to end the transfer.
 * What is left goes into a Transfer record, and failureCode() reads it, our own reason for ending
 * before the network's error. While the loop waits, m_abort is the only way in from outside, so
 * one object serves one get() at a time.
 */
#include "platform/HttpFetch.h"

#include "platform/TransferErrors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

#if QT_CONFIG(ssl)
// The first error with a code of its own wins: a list of self-signed, then expired gives
// CertificateDateInvalid. A list without one falls back to the general channel error.
int sslErrorCode(const QList<QSslError> &errors)
{
    for (const QSslError &e : errors) {
        switch (e.error()) {
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return TransferCode::CertificateDateInvalid;
        case QSslError::HostNameMismatch:
            return TransferCode::CertificateNameInvalid;
        default:
            break;
        }
    }
    return TransferCode::SecurityChannelError;
}
#endif
} // namespace

// Only NoError may map to 0, since get() takes 0 as success.
int transferErrorCode(int qtNetworkError)
{
    switch (QNetworkReply::NetworkError(qtNetworkError)) {
    case QNetworkReply::NoError: return 0;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError: return TransferCode::NameNotResolved;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError: return TransferCode::CannotConnect;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError: return TransferCode::ConnectionAborted;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return TransferCode::RequestTimedOut;
    case QNetworkReply::OperationCanceledError: return TransferCode::OperationCancelled;
    case QNetworkReply::SslHandshakeFailedError: return TransferCode::SecurityChannelError;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return TransferCode::ConnectFailed;
    case QNetworkReply::TooManyRedirectsError: return TransferCode::RedirectFailed;
    case QNetworkReply::InsecureRedirectError: return TransferCode::HttpsToHttpRedirect;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError: return TransferCode::LoginFailure;
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError: return TransferCode::UrlOpenFailed;
    case QNetworkReply::ProtocolUnknownError: return TransferCode::UnrecognizedScheme;
    case QNetworkReply::ProtocolInvalidOperationError: return TransferCode::ProtocolNotSupported;
    case QNetworkReply::ProtocolFailure: return TransferCode::InvalidServerResponse;
    default: return TransferCode::RequestFailed; // server errors (5xx, UnknownServerError) and the unknown rest
    }
}

// m_abort is set only while runTransfer() is at work, so a call at another time does nothing. The
// call has to come from an event or callback handled during the wait, because get() blocks its
// caller.
void HttpFetch::cancel()
{
    if (m_abort)
        m_abort();
}

namespace {
// Lets user input through to one area only, while a transfer waits. A window takes
// its input first and hands it on to the control under the pointer or with the focus,
// so windows are let through and the control is judged.
class InputGate : public QObject
{
public:
    // The filter sits on the application, so it sees events for controls in every window; its life
    // is the scope around loop.exec().
    explicit InputGate(QObject *area) : m_area(area) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    // Returning true swallows the event. The walk up the parents lets the area and everything
    // inside it through; once the area is destroyed, m_area is null and no control matches.
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!isUserInput(event->type()) || receiver->isWindowType())
            return false;
        for (QObject *o = receiver; o; o = o->parent())
            if (o == m_area)
                return false;
        return true;
    }

private:
    // Only input is listed, so painting, timers and a window's close request still arrive during
    // the wait.
    static bool isUserInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    QPointer<QObject> m_area;
};

// Why a transfer ended before the network said it had.
enum class Ending { None, Cancelled, TimedOut, TooBig };

// What one transfer left behind, for get() to turn into a result.
struct Transfer
{
    QByteArray body;
    // Set by our own code only; it outranks `error`, which after an abort merely says that the
    // operation was cancelled.
    Ending ending = Ending::None;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int httpStatus = 0;
    // Stays 0 unless the reply reported certificate errors.
    int sslCode = 0;
    QString detail;
};

// The table code for a URL that is not fetched at all, or 0.
int refusalCode(const QUrl &url)
{
    if (!url.isValid())
        return TransferCode::UrlMalformed;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return TransferCode::UnrecognizedScheme;
    if (url.host().isEmpty())
        return TransferCode::NoRemoteHost;
    return 0;
}

QNetworkRequest requestFor(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects stay on http(s) and never go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A sixth redirect ends the transfer with TooManyRedirectsError, shown as RedirectFailed.
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Valdrix"));
    return request;
}

// Runs one GET in a local event loop until it ends; `abort` ends it from outside
// while it waits. The body never grows beyond one byte more than the cap.
Transfer runTransfer(const QUrl &url, int timeoutMs, qint64 maxBodyBytes, QObject *inputArea,
                     const HttpFetch::StateHandler &onState, std::function<void()> &abort)
{
    Transfer t;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QNetworkAccessManager manager;
    // The loopback never goes through a proxy (tests and a local update server).
    if (isLoopback(url))
        manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.get(requestFor(url));
    // Bounds what Qt holds unread, so a fast server cannot fill memory ahead of take().
    reply->setReadBufferSize(64 * 1024);
    if (onState)
        onState(HttpFetch::Requesting, 0);

    // The first reason stays, whatever follows. abort() makes the reply emit finished, which quits
    // the loop.
    const auto endAs = [&](Ending why) {
        if (t.ending == Ending::None)
            t.ending = why;
        if (!reply->isFinished())
            reply->abort();
    };
    // Asking for one byte past the cap tells a full body from one too big: with a cap of 10 and 8
    // bytes held, it reads at most 3, and only an 11th byte ends the transfer.
    const auto take = [&] {
        t.body += reply->read(maxBodyBytes + 1 - t.body.size());
        if (t.body.size() > maxBodyBytes)
            endAs(Ending::TooBig);
    };
    abort = [&] { endAs(Ending::Cancelled); };
    // The deadline covers the whole transfer, redirects and body included; arriving data does not
    // restart it.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { endAs(Ending::TimedOut); });
    // An announced length over the cap ends the transfer before its body is read. A missing or
    // understated length is left to take().
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBodyBytes)
            endAs(Ending::TooBig);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (t.body.isEmpty() && onState)
            onState(HttpFetch::ReceivingResponse, 0);
        take();
    });
#if QT_CONFIG(ssl)
    // The errors are noted but not ignored, so the handshake still fails and finished follows.
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
                     [&](const QList<QSslError> &errors) { t.sslCode = sslErrorCode(errors); });
#endif
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A quit() before exec() has no effect, so a reply that is already finished must not enter the
    // loop.
    if (!reply->isFinished()) {
        if (inputArea) {
            const InputGate gate(inputArea);
            loop.exec();
        } else {
            // Input held back this way is delivered later, whereas InputGate discards what it
            // blocks.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // The loop also ends when the program quits; the transfer is then abandoned.
    if (!reply->isFinished())
        endAs(Ending::Cancelled);
    // The function refers to locals of this call, so it must be gone before they are.
    abort = nullptr;
    // Bytes can still be buffered when finished arrives; this last read can also find the body too
    // big.
    if (t.ending == Ending::None && reply->bytesAvailable() > 0)
        take();
    t.error = reply->error();
    t.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    t.detail = reply->errorString();
    return t;
}

// The table code of a transfer that failed, or 0.
int failureCode(const Transfer &t)
{
    // Our own reason comes first: a timeout aborts the reply, whose error would otherwise turn it
    // into OperationCancelled.
    switch (t.ending) {
    case Ending::Cancelled: return TransferCode::OperationCancelled;
    case Ending::TimedOut: return TransferCode::RequestTimedOut;
    case Ending::TooBig: return TransferCode::RetrieveFailed;
    case Ending::None: break;
    }
    // The certificate's code says more than the general SecurityChannelError, but counts only if
    // the handshake really failed.
    if (t.error == QNetworkReply::SslHandshakeFailedError && t.sslCode)
        return t.sslCode;
    return transferErrorCode(t.error);
}
} // namespace

HttpFetch::Result HttpFetch::get(const QUrl &url, const StateHandler &onState)
{
    Result result;
    // Clears the body but keeps httpStatus, so a 404 gives UrlOpenFailed together with its status.
    const auto fail = [&](int code, const QString &detail) {
        result.ok = false;
        result.body.clear();
        result.errorCode = code;
        result.detail = detail;
        if (onState)
            onState(Error, code);
        return result;
    };
    // A refused URL reports Error without a Requesting before it. A well-formed one, such as an
    // ftp address, has no error string, so the URL itself becomes the detail.
    if (const int refused = refusalCode(url))
        return fail(refused, url.errorString().isEmpty() ? url.toString() : url.errorString());

    const Transfer transfer = runTransfer(url, m_timeoutMs, m_maxBodyBytes, m_inputArea, onState, m_abort);
    result.httpStatus = transfer.httpStatus;
    if (const int code = failureCode(transfer)) {
        // The reply's own text would only speak of a cancelled operation, so the cap is named
        // instead.
        const bool tooBig = transfer.ending == Ending::TooBig;
        return fail(code, tooBig ? QStringLiteral("body larger than %1 bytes").arg(m_maxBodyBytes)
                                 : transfer.detail);
    }
    result.ok = true;
    result.body = transfer.body;
    if (onState)
        onState(ResponseCompleted, 0);
    return result;
}
