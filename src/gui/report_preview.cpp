/*
 * Shows a report in a non-modal dialog whose page view repaints through paint(), which passes the
 * shared document and the view's printer to render::paintReport. The constructor builds a toolbar
 * of named actions for zoom, page moves, printing, saving as PDF and closing. Printing uses
 * printReport with its own printer and dialog, so the dialog's printer_ keeps only the page size
 * that lays out the preview and the saved PDF.
 */
#include "report_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "qt_ports.h"
#include "render/layout.h"
#include "render/pdf.h"

namespace tubrix::gui {

namespace {

// Full-page mode makes the painter's coordinates cover the whole sheet, matching the page format
// taken from the paper size below.
void paintReport(const report::Document& doc, QPrinter& printer) {
  printer.setFullPage(true);
  // Laid out and painted a page at a time: the preview and the printer never
  // hold the whole report's layout.
  render::paintReport(printer, doc, render::PageFormat::of(printer.pageLayout().pageSize()));
}

}  // namespace

ReportPreview::ReportPreview(std::shared_ptr<const report::Document> doc, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)) {
  setObjectName(QStringLiteral("reportpreview"));
  setWindowTitle(QString::fromStdString(doc_->title));
  setModal(false);
  // savePdfTo passes this printer's page size to writePdf, so the saved file has the same pages as
  // the preview.
  printer_.setPageSize(QPageSize(render::PageFormat::localeDefault()));
  printer_.setFullPage(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  layout->addWidget(bar);
  view_ = new QPrintPreviewWidget(&printer_, this);
  view_->setObjectName(QStringLiteral("pages"));
  layout->addWidget(view_, 1);
  // paintRequested comes with each preview refresh; previewChanged keeps the page label current
  // after a new layout.
  connect(view_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);
  connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);

  // An empty key sequence, such as the {} given to the fit actions, leaves the action without a
  // shortcut.
  auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = bar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add("zoomin", tr("Zoom In"), QKeySequence::ZoomIn, [this] { view_->zoomIn(); });
  add("zoomout", tr("Zoom Out"), QKeySequence::ZoomOut, [this] { view_->zoomOut(); });
  add("fitwidth", tr("Fit Width"), {}, [this] { view_->fitToWidth(); });
  add("fitpage", tr("Whole Page"), {}, [this] { view_->fitInView(); });
  bar->addSeparator();
  // setCurrentPage does not update the label, so each page action refreshes it itself; page
  // numbers start at 1.
  add("firstpage", tr("First"), Qt::Key_Home, [this] {
    view_->setCurrentPage(1);
    updatePageLabel();
  });
  add("previouspage", tr("Previous"), Qt::Key_PageUp, [this] {
    view_->setCurrentPage(view_->currentPage() - 1);
    updatePageLabel();
  });
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pagelabel"));
  pageLabel_->setMinimumWidth(90);
  pageLabel_->setAlignment(Qt::AlignCenter);
  bar->addWidget(pageLabel_);
  add("nextpage", tr("Next"), Qt::Key_PageDown, [this] {
    view_->setCurrentPage(view_->currentPage() + 1);
    updatePageLabel();
  });
  add("lastpage", tr("Last"), Qt::Key_End, [this] {
    view_->setCurrentPage(view_->pageCount());
    updatePageLabel();
  });
  bar->addSeparator();
  add("print", tr("Print..."), QKeySequence::Print, [this] { print(); });
  add("savepdf", tr("Save as PDF..."), QKeySequence::Save, [this] { saveAsPdf(); });
  add("closepreview", tr("Close"), QKeySequence::Close, [this] { close(); });

  resize(900, 1000);
  // The first layout runs only once the toolbar and label exist, and the width fit needs laid-out
  // pages.
  view_->updatePreview();
  view_->fitToWidth();
}

int ReportPreview::pageCount() const { return view_->pageCount(); }
int ReportPreview::currentPage() const { return view_->currentPage(); }

void ReportPreview::paint(QPrinter* printer) { paintReport(*doc_, *printer); }

void ReportPreview::updatePageLabel() {
  pageLabel_->setText(tr("Page %1 of %2").arg(view_->currentPage()).arg(view_->pageCount()));
}

// dialogFolder and rememberDialogFile share the last chosen folder with the program's other file
// dialogs.
void ReportPreview::saveAsPdf() {
  QFileDialog dialog(this, tr("Save as PDF"), dialogFolder(), tr("PDF Documents (*.pdf)"));
  dialog.setObjectName(QStringLiteral("tubrixFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted) return;
  const QString path = dialog.selectedFiles().value(0);
  // An accepted dialog with nothing selected gives value(0) an empty string, and nothing is
  // written.
  if (path.isEmpty()) return;
  rememberDialogFile(path);
  savePdfTo(path);
}

QString ReportPreview::savePdfTo(QString path) {
  // A name typed without the extension would give a file no viewer offers
  // to open.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  QString error;
  // "report" becomes "report.pdf" and "a.PDF" is kept; on failure the user sees the writer's error
  // and the caller gets an empty string.
  if (!render::writePdf(*doc_, printer_.pageLayout().pageSize().id(), path, &error)) {
    QMessageBox::critical(this, windowTitle(),
                          tr("The file %1 could not be saved: %2").arg(path, error));
    return {};
  }
  return path;
}

// A new printer and dialog each time, so the user's printer choices leave printer_ untouched.
void ReportPreview::print() { printReport(*doc_, this); }

bool printReport(const report::Document& doc, QWidget* parent) {
  // The dialog may change this default size; paintReport then lays out for whatever paper was
  // chosen.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(render::PageFormat::localeDefault()));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QString::fromStdString(doc.title));
  if (dialog.exec() != QDialog::Accepted) return false;
  paintReport(doc, printer);
  return true;
}

}  // namespace tubrix::gui
