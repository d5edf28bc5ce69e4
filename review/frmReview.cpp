/*
 * Lays out the dialog that shows a run's hits beside a diff of the current page. The model draws
 * on the pages it is given; a change of the current row goes through ReviewModel::pageOf() to
 * showPage(), which asks for a preview of that page and hands its rows or a note to the diff view.
 * A changed check comes back as checksChanged(), which renews the counts and, for the page on
 * show, the diff. The two buttons just end the dialog as accepted or rejected, so the writing is
 * left to whoever opened it.
 */
#include "review/frmReview.h"

#include "engine/ReviewedPages.h"
#include "history/DiffRows.h"
#include "history/DiffView.h"
#include "review/HitLineDelegate.h"
#include "review/ReviewModel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

frmReview::frmReview(ReviewedPages &pages, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(tr("Review Changes"));
    setSizeGripEnabled(true);
    m_model = new ReviewModel(pages, this);

    hitTree = new QTreeView(this);
    hitTree->setObjectName(QStringLiteral("hitTree"));
    hitTree->setAccessibleName(tr("Pages and their hits"));
    hitTree->setAccessibleDescription(tr("Space checks or unchecks the page or hit; only checked hits are written."));
    hitTree->setModel(m_model);
    hitTree->setUniformRowHeights(true); // the rows are not measured one by one
    hitTree->setAlternatingRowColors(true);
    hitTree->setSelectionMode(QAbstractItemView::SingleSelection);
    hitTree->setTextElideMode(Qt::ElideMiddle); // a folder keeps its start and its end
    // The view does not take ownership of a delegate; the tree as its parent is what deletes it.
    hitTree->setItemDelegateForColumn(ReviewModel::FolderOrText, new HitLineDelegate(hitTree));
    // Otherwise the last column would stretch as well and share the spare width with the text
    // column.
    hitTree->header()->setStretchLastSection(false);
    hitTree->header()->setSectionResizeMode(ReviewModel::FolderOrText, QHeaderView::Stretch);

    diffView = new DiffView(this);
    diffView->setObjectName(QStringLiteral("diffView"));
    diffView->setAccessibleName(tr("What would be written to the page"));

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(hitTree);
    split->addWidget(diffView);
    split->setChildrenCollapsible(false);

    lblCounts = new QLabel(this);
    lblCounts->setObjectName(QStringLiteral("lblCounts"));
    lblCounts->setTextFormat(Qt::PlainText);
    cmdWrite = new QPushButton(tr("&Write Checked"), this);
    cmdWrite->setObjectName(QStringLiteral("cmdWrite"));
    cmdWrite->setAccessibleName(tr("Write Checked"));
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAccessibleName(tr("Cancel"));
    // Enter in the tree must not write: only the button itself does.
    cmdWrite->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCounts, 1);
    buttons->addWidget(cmdWrite);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    QSize size(1100, 700);
    // At most nine tenths of the usable screen: with 1024 x 768 available, 1100 x 700 becomes 922
    // x 691.
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(size);
    split->setSizes({size.width() / 2, size.width() / 2});
    // Wide enough for their headings, a check box and a page's name or a line number,
    // in any language and at any scale; the text column takes the rest.
    const QFontMetrics metrics = hitTree->header()->fontMetrics();
    const auto heading = [&](int column) {
        return metrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString());
    };
    const int em = metrics.horizontalAdvance(QLatin1Char('M'));
    // With an em of 12, an indentation of 20 and a heading of 90 pixels this gives max(90, 120) +
    // 40 + 24 = 184. The two indentations make room for the hit rows, which sit one level deeper
    // than the pages.
    hitTree->setColumnWidth(ReviewModel::NameOrLine,
                            qMax(heading(ReviewModel::NameOrLine), 10 * em) + 2 * hitTree->indentation() + 2 * em);
    hitTree->setColumnWidth(ReviewModel::HitsOrChange, qMax(heading(ReviewModel::HitsOrChange), 8 * em) + 2 * em);

    connect(cmdWrite, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A check changed on another page needs no new diff now: its preview is made afresh when that
    // page is next chosen.
    connect(m_model, &ReviewModel::checksChanged, this, [this](int page) {
        showCounts();
        if (page == m_shownPage)
            showPage(page);
    });
    // Connected after setModel(), which gives the view a new selection model, and before the first
    // row is made current below, so that this first change already fills the diff. Moving between
    // hits of one page keeps the diff as it is.
    connect(hitTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const int page = ReviewModel::pageOf(current);
                if (page != m_shownPage)
                    showPage(page);
            });
    setTabOrder(hitTree, diffView);
    setTabOrder(diffView, cmdWrite);
    setTabOrder(cmdWrite, cmdCancel);
    showCounts();
    if (m_model->rowCount() > 0)
        hitTree->setCurrentIndex(m_model->index(0, 0));
    hitTree->setFocus();
}

void frmReview::showCounts()
{
    const ReviewedPages &pages = m_model->pages();
    lblCounts->setText(tr("%1 of %2 hits in %3 of %4 files")
                           .arg(pages.checkedCount())
                           .arg(pages.hitCount())
                           .arg(pages.pagesChecked())
                           .arg(pages.pageCount()));
}

void frmReview::showPage(int page)
{
    // Set before the early returns, so that a page showing just a note still counts as the one on
    // show and is tried again when its checks change.
    m_shownPage = page;
    if (page < 0) {
        diffView->showNote(QString());
        return;
    }
    const PageOutcome outcome = m_model->pages().preview(page);
    // Both sides have to be empty: a change that removes a page's whole text empties the new bytes
    // alone and still goes on to the diff.
    if (outcome.oldBytes.isEmpty() && outcome.newBytes.isEmpty()) {
        diffView->showNote(tr("This page cannot be read as it was searched (it changed since, or is gone): "
                              "it will be left alone."));
        return;
    }
    std::vector<DiffRows::Row> rows = DiffRows::build(outcome.oldBytes, outcome.newBytes);
    if (rows.empty())
        diffView->showNote(tr("No hit of this page is checked: it stays as it is."));
    else
        diffView->showRows(std::move(rows));
}
