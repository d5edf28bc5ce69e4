#include "app/Accessibility.h"

#include "app/Form1.h"
#include "gather/BrowserLists.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// Controls whose caption does not say what they are: the boxes have their captions in
// labels beside them, the picture buttons have none, and the lists sit in a frame whose
// caption would otherwise be read for all of them.
void nameControls(Form1 &form)
{
    const struct { QWidget *control; const char *name; } names[] = {
        {form.Drive1, QT_TRANSLATE_NOOP("Accessibility", "Drives")},
        {form.Dir1, QT_TRANSLATE_NOOP("Accessibility", "Folders")},
        {form.File1, QT_TRANSLATE_NOOP("Accessibility", "Files in folder")},
        {form.Text4, QT_TRANSLATE_NOOP("Accessibility", "File extension mask")},
        {form.Text2, QT_TRANSLATE_NOOP("Accessibility", "Find")},
        {form.Text3, QT_TRANSLATE_NOOP("Accessibility", "Replace with")},
        {form.Command9, QT_TRANSLATE_NOOP("Accessibility", "Templates")},
        {form.Image3, QT_TRANSLATE_NOOP("Accessibility", "Enlarge Find box")},
        {form.Image2, QT_TRANSLATE_NOOP("Accessibility", "Enlarge Replace box")},
        {form.Text1, QT_TRANSLATE_NOOP("Accessibility", "Document text")},
        {form.Image1, QT_TRANSLATE_NOOP("Accessibility", "Enlarge document text")},
        {form.List1, QT_TRANSLATE_NOOP("Accessibility", "Replace list")},
    };
    // A frame inside a frame would be named after the outer one.
    form.Frame4->setAccessibleName(form.Frame4->title());
    for (const auto &entry : names) {
        entry.control->setAccessibleName(QCoreApplication::translate("Accessibility", entry.name));
        // Lists and the drive box do not offer their tool tip as a description by themselves.
        entry.control->setAccessibleDescription(entry.control->toolTip());
    }
    // On Linux a combo box's name is its current text; the screen reader names it from the
    // label that points at it. The drive box has none in the design, so it gets a hidden one.
    auto *drivesLabel = new QLabel(QCoreApplication::translate("Accessibility", "Drives"), form.Drive1->parentWidget());
    drivesLabel->setObjectName(QStringLiteral("Drive1Label"));
    drivesLabel->setBuddy(form.Drive1);
    drivesLabel->hide();
}

// Below this size the resizer would scale the smallest font past readability.
void limitSize(Form1 &form, QWidget *client)
{
    double smallest = client->font().pointSizeF();
    for (const QWidget *child : client->findChildren<QWidget *>())
        if (child->font().pointSizeF() > 0)
            smallest = std::min(smallest, child->font().pointSizeF());
    const double ratio = std::min(1.0, kSmallestReadablePointSize / smallest);
    const QSize design = client->size();
    form.setMinimumSize(qCeil(design.width() * ratio),
                        qCeil(design.height() * ratio) + form.menuBar()->sizeHint().height());
}

} // namespace

void makeMainWindowAccessible(Form1 &form, QWidget *client)
{
    nameControls(form);
    form.Label1->setBuddy(form.Text2);
    form.Label2->setBuddy(form.Text3);
    form.Label3->setBuddy(form.Text4);
    limitSize(form, client);
}
