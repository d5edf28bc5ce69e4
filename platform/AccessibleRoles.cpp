/*
 * Answers Qt's requests for accessible interfaces on behalf of widget classes registered by name.
 * The two public functions install the factory once and add the name to a set; the factory looks
 * in both sets and returns a window interface, a NamedComboBox, or null, which leaves the object
 * to Qt's other factories. Register a class before its first widget is queried, because Qt keeps
 * the interface it has made for an object.
 */
#include "platform/AccessibleRoles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QSet>

namespace {

QSet<QByteArray> &windowClasses()
{
    static QSet<QByteArray> classes;
    return classes;
}

QSet<QByteArray> &namedComboClasses()
{
    static QSet<QByteArray> classes;
    return classes;
}

class NamedComboBox final : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The base class takes the name from the widget's accessible name, so only the value needs an
    // answer of its own.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.expandable = true;
        st.expanded = combo()->view()->isVisible();
        st.collapsed = !st.expanded;
        return st;
    }
    // Its one child is the list it opens, as with Qt's own combo boxes.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// Qt asks with the object's own class name first and then with those of its base classes, so a
// registered name can also match a derived widget.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QByteArray name = className.toLatin1();
    if (windowClasses().contains(name))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // The cast guards the static_cast in combo(): a registered class that is no combo box falls
    // through to null.
    if (namedComboClasses().contains(name))
        if (auto *box = qobject_cast<QComboBox *>(object))
            return new NamedComboBox(box);
    return nullptr;
}

void installOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

} // namespace

void AccessibleRoles::tellAsWindow(const char *className)
{
    installOnce();
    // The set holds a QByteArray copy of the characters, so className need not outlive the call.
    windowClasses().insert(className);
}

void AccessibleRoles::nameByAccessibleName(const char *className)
{
    installOnce();
    namedComboClasses().insert(className);
}
