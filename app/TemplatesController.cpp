#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "platform/CenterWindow.h"
#include "platform/EditBoxText.h"
#include "templates/foot.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

void wireTemplates(Form1 &form)
{
    // The open templates window, if any; closing it deletes it.
    auto window = std::make_shared<QPointer<foot>>();
    QObject::connect(form.Command9, &QPushButton::clicked, &form, [&form, window] {
        if (!*window) {
            *window = new foot(&form);
            QObject::connect(*window, &foot::used, &form,
                             [&form](const QString &findText, const QString &replaceText) {
                                 setBoxText(form.Text2, findText);
                                 setBoxText(form.Text3, replaceText);
                             });
        }
        foot *w = *window;
        CenterWindow(w);
        w->show();
        w->raise();
        w->activateWindow();
    });
}
