/*
 * Opens the templates window from a button and puts the texts it reports into the find and replace
 * boxes.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "app/ShowSingle.h"
#include "platform/CenterWindow.h"
#include "platform/EditBoxText.h"
#include "templates/foot.h"

#include <QPlainTextEdit>
#include <QPushButton>

TemplatesController::TemplatesController(Form1 &form) : QObject(&form)
{
    // Closing the templates window deletes it; the next click makes a new one.
    connect(form.Command9, &QPushButton::clicked, this, [this, &form] {
        auto make = [&form] {
            auto *window = new foot(&form);
            // Connected where the window is made, so each window has one connection, however often
            // the button is clicked.
            connect(window, &foot::used, &form, [&form](const QString &findText, const QString &replaceText) {
                setBoxText(form.Text2, findText);
                setBoxText(form.Text3, replaceText);
            });
            return window;
        };
        // The window is centred at each click, also when it was already open.
        showSingle(m_window, make, [](foot &window) { CenterWindow(&window); });
    });
}
