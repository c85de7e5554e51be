// The preview window of a report: its pages as they will print, with zoom,
// page navigation, printing and saving as PDF. It is not modal: showing a
// report returns at once and the preview stays open beside the program.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "reports/document.h"

class QLabel;
class QPrintPreviewWidget;

namespace tubrix::gui {

class ReportPreview : public QDialog {
  Q_OBJECT
 public:
  explicit ReportPreview(std::shared_ptr<const report::Document> doc, QWidget* parent = nullptr);

  int pageCount() const;
  int currentPage() const;
  QPrintPreviewWidget* pages() const { return view_; }

  // Asks for a file name and writes the pages there as a PDF.
  void saveAsPdf();
  // Writes the pages to that file as a PDF; a name without ".pdf" gets it.
  // Returns the file written, empty when it could not be (the user was told).
  QString savePdfTo(QString path);
  // The printer dialog, then the pages on the chosen printer.
  void print();

 private:
  void paint(QPrinter* printer);
  void updatePageLabel();

  std::shared_ptr<const report::Document> doc_;
  QPrinter printer_{QPrinter::HighResolution};
  QPrintPreviewWidget* view_ = nullptr;
  QLabel* pageLabel_ = nullptr;
};

// Prints a report: the printer set-up first, then the pages; false when the
// user cancelled or the printer could not be used.
bool printReport(const report::Document& doc, QWidget* parent);

}  // namespace tubrix::gui
