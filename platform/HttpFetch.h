#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

// A synchronous HTTP GET for small documents: the call waits in a local event loop
// (timers and the network go on, user input is held) until the transfer has ended,
// the time-out has passed or the body grew beyond its cap. Progress is reported as
// numbered state changes; a failure carries a numeric code of the transfer error
// table that the windows show messages for.
class HttpFetch
{
public:
    // The transfer's states as the windows number them.
    enum State {
        Requesting = 5,
        ReceivingResponse = 7,
        Error = 11,
        ResponseCompleted = 12,
    };

    struct Result
    {
        bool ok = false;
        QByteArray body;
        int errorCode = 0;  // 0 on success, else a TransferCode (platform/TransferErrors.h)
        int httpStatus = 0; // 0 when no answer came
        QString detail;     // for the developer's eyes, never shown
    };
    // Called for every state change, on the calling thread, while get() waits; with
    // State::Error the failure's code is passed as well.
    using StateHandler = std::function<void(int state, int errorCode)>;

    HttpFetch() = default;
    HttpFetch(const HttpFetch &) = delete;
    HttpFetch &operator=(const HttpFetch &) = delete;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // While get() waits, user input reaches `area` and what lies inside it (a Cancel
    // button) at once; input meant for anything else is dropped. Without an area all
    // input waits until get() returns.
    void setInputAllowedTo(QObject *area) { m_inputArea = area; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

    // Fetches the URL; a 4xx or 5xx answer is a failure, its error page is not the document.
    Result get(const QUrl &url, const StateHandler &onState = {});
    // Ends a running get() as cancelled.
    void cancel();

private:
    int m_timeoutMs = 15000;
    qint64 m_maxBodyBytes = 256 * 1024;
    QPointer<QObject> m_inputArea;
    std::function<void()> m_abort;
};

// The table code for one of Qt's network errors (see the implementation for the list).
int transferErrorCode(int qtNetworkError);
