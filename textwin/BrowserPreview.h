#pragma once

#include <QString>

class QWidget;
struct FileResult;

// Shows a text as the web browser renders it: the text goes to a temporary page in
// the application folder, and the desktop opens that page.
namespace BrowserPreview {

// The main window's page and the text windows' page; neither command touches the
// other's file.
inline const QString kMainWindowPage = QStringLiteral("tmp2.html");
inline const QString kTextWindowPage = QStringLiteral("tmp.html");

// "View code in browser": the main window's document text, unless it is empty.
void viewCodeInBrowser(QWidget *owner, const QString &documentText);

// Writes the text to the page and opens it, owned by the given window. False, with
// nothing opened and nothing said, when the page could not be written; `failure`
// then says why.
bool writeAndOpen(QWidget *owner, const QString &pageName, const QString &text, FileResult *failure);

// What the user is told when a page could not be written.
QString writeFailureMessage(const QString &pagePath, const FileResult &failure);

} // namespace BrowserPreview
