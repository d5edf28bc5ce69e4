#pragma once

#include "platform/DocumentCodec.h"

#include <QString>
#include <optional>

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
void viewCodeInBrowser(QWidget *owner, const QString &documentText,
                       std::optional<DocumentText::Codec> sourceCodec = std::nullopt);

// Writes the text to the page and opens it, owned by the given window: in the codec of
// the file the text came from, so that a page that names its charset shows right. False,
// with nothing opened and nothing said, when the page could not be written; `failure`
// then says why.
bool writeAndOpen(QWidget *owner, const QString &pageName, const QString &text, FileResult *failure,
                  std::optional<DocumentText::Codec> sourceCodec = std::nullopt);

// What the user is told when a page could not be written.
QString writeFailureMessage(const QString &pagePath, const FileResult &failure);

} // namespace BrowserPreview
