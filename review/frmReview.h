#pragma once

#include <QDialog>

class DiffView;
class QLabel;
class QPushButton;
class QTreeView;
class ReviewModel;
class ReviewedPages;

// "Review Changes": every hit a run found before it writes, in a tree of pages and
// hits with a check box each, and what would be written to the chosen page with the
// hits checked as they stand. "Write Checked" accepts, and the run writes exactly those.
class frmReview : public QDialog
{
    Q_OBJECT
public:
    explicit frmReview(ReviewedPages &pages, QWidget *parent = nullptr);

    QTreeView *hitTree = nullptr;
    DiffView *diffView = nullptr;
    QLabel *lblCounts = nullptr;
    QPushButton *cmdWrite = nullptr;
    QPushButton *cmdCancel = nullptr;

    ReviewModel *model() const { return m_model; }

private:
    void showCounts();
    void showPage(int page);

    ReviewModel *m_model = nullptr;
    int m_shownPage = -1;
};
