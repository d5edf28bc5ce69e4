/*
 * Turns a target string into a URL, passes it to a DesktopShell function under a wait cursor and
 * tells the user when that fails. Both public functions go through openTelling and differ only in
 * the function pointer they give it. There request folds an invalid URL, a false return and an
 * exception into one optional Failure, so the message is worded in a single place.
 */
#include "platform/OpenWithShell.h"

#include "platform/DesktopShell.h"
#include "platform/Questions.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>
#include <exception>
#include <optional>

namespace {
// The hourglass for the length of a request, put back however the request ends.
class Hourglass
{
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
    void restore()
    {
        // Override cursors are stacked, so a second restore would pop one set elsewhere; the flag
        // makes the destructor's call do nothing after an explicit restore.
        if (m_set) {
            QApplication::restoreOverrideCursor();
            m_set = false;
        }
    }

private:
    bool m_set = true;
};

QUrl urlFor(const QString &target)
{
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")))
        return QUrl(target);
    // Qt leaves absoluteFilePath undefined for an empty path; the invalid URL returned here
    // becomes a NoAssociation failure in request.
    if (target.isEmpty())
        return QUrl();
    // A relative path is resolved against the current directory.
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

struct Failure
{
    QString description;
    ErrorNumber number = ErrorNumber::None;
};

std::optional<Failure> request(const QString &target, bool (*open)(const QUrl &))
{
    try {
        const QUrl url = urlFor(target);
        if (url.isValid() && open(url))
            return std::nullopt;
        return Failure{shellNoAssociationDescription(), ErrorNumber::NoAssociation};
    } catch (const std::exception &e) {
        // The exception's own text takes the place of the fixed description, under a different
        // number.
        return Failure{QString::fromLocal8Bit(e.what()), ErrorNumber::ShellRefused};
    }
}
} // namespace

QString shellNoAssociationDescription()
{
    return QCoreApplication::translate("OpenWithShell",
                                       "No application is associated with the specified file for this operation");
}

namespace {
void openTelling(QWidget *parent, const QString &target, bool (*open)(const QUrl &))
{
    Hourglass hourglass;
    const std::optional<Failure> failure = request(target, open);
    // The message box shows the ordinary pointer, as the desktop's own boxes do.
    hourglass.restore();
    if (failure)
        Questions::tell(parent, QCoreApplication::translate("OpenWithShell", "Unable to load '%1' : %2 (Error %3)")
                                    .arg(target, failure->description, QString::number(int(failure->number))));
}
} // namespace

void OpenWithShell(QWidget *parent, const QString &target)
{
    openTelling(parent, target, &DesktopShell::open);
}

void OpenPageInBrowser(QWidget *parent, const QString &page)
{
    openTelling(parent, page, &DesktopShell::openInBrowser);
}
