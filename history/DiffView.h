#pragma once

#include "history/DiffRows.h"

#include <QPlainTextEdit>

#include <vector>

// The changes of one file, unified: old lines on a red tint, new ones on a green one,
// the changed words of each stronger; a gutter with the old and the new line numbers.
// Its tints follow the palette, light or dark.
class DiffView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DiffView(QWidget *parent = nullptr);

    void showRows(std::vector<DiffRows::Row> rows);
    // In place of a diff: why there is none to show.
    void showNote(const QString &note);
    const std::vector<DiffRows::Row> &rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class DiffGutter;
    struct Tints
    {
        QColor oldLine, oldMark, newLine, newMark, fold, foldText, gutter, number;
    };
    Tints tints() const;
    void render();
    int gutterWidth() const;
    void paintGutter(QPaintEvent *event);

    QWidget *m_gutter = nullptr;
    std::vector<DiffRows::Row> m_rows;
    QString m_note;
};
