#pragma once

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
enum class HitAnswer;

// "Codefinder...": asks what happens to one hit of a run. It only leaves the answer in
// the held answer its opener hands it; closing it by its close box leaves that as it was.
// Each showing builds it afresh, so Label1 names the entry selected at that moment.
// Given what the hit will become (a regular expression's template made it), the
// window grows by a line that says so under "Select Action.". A replace set's pair is
// named in the caption.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    Form3(const QString &selectedEntry, std::optional<HitAnswer> &heldAnswer, QWidget *parent = nullptr,
          const std::optional<QString> &replacement = std::nullopt, const QString &pair = QString());

    // Tells a screen reader what was found, and where: "line 2: <p>Hello old world</p>".
    void describeHit(qsizetype lineNumber, const QString &lineText);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // "→ " + the replacement; only with one
    std::array<QPushButton *, 3> Command1{}; // Change, Skip, Always Change

private:
    void Command1_Click(int index);

    std::optional<HitAnswer> &m_heldAnswer;
};
