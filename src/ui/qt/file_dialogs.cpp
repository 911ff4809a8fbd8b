#include "ui/qt/file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

TFileDialogRow QtRowOf(const TFileDialogTableRow& row) {
  QStringList filters;
  for (const TFileFilter& filter : row.Filters) filters << QString::fromUtf8(filter.Description);
  return {row.Name, QString::fromUtf8(row.Title), filters, QString::fromUtf8(row.DefaultExtension),
          row.Mode};
}

const TFileDialogRow OpenDialog1 = QtRowOf(NodesDialogRow);
const TFileDialogRow OpenDialog2 = QtRowOf(LinksDialogRow);
const TFileDialogRow SaveDialog1 = QtRowOf(NetworkDialogRow);

namespace {

// "HTML Files (*.html)" gives "html"; a filter without a "*.ext" pattern gives "".
QString ExtensionOfFilter(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.([^ ;)*?]+))"));
  return pattern.match(filter).captured(1);
}

class TFileDialog : public QFileDialog {
 public:
  TFileDialog(const TFileDialogRow& dialogRow, QWidget* owner)
      : QFileDialog(owner, dialogRow.Title), Owner(owner) {
    setOption(QFileDialog::DontUseNativeDialog);
    setNameFilters(dialogRow.Filters);
    selectNameFilter(dialogRow.Filters.front());
    setDefaultSuffix(dialogRow.DefaultExtension);
    switch (dialogRow.Mode) {
      case TFileDialogMode::OpenAnyName:
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::AnyFile);
        break;
      case TFileDialogMode::OpenExisting:
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
        break;
      case TFileDialogMode::Save:
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // A typed name gets the extension of the filter the user has chosen.
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString& filter) { setDefaultSuffix(ExtensionOfFilter(filter)); });
        break;
    }
    // Patterns match without regard to case ("*.txt" lists NODES.TXT), whatever Qt's default.
    setFilter(filter() & ~QDir::CaseSensitive);
    // "*.*" means every file, as the system's own dialogs take it; Qt would ask for a full stop
    // in the name. The dialog has set the filter's patterns by the time it says it was chosen.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
      auto* model = findChild<QFileSystemModel*>();
      if (model != nullptr && filter.endsWith(QLatin1String("(*.*)"))) {
        model->setNameFilters({QStringLiteral("*")});
      }
    });
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    PlaceOnMonitor();
  }

 private:
  void PlaceOnMonitor() {
    QWidget* active = QApplication::activeWindow();
    const QWidget* anchor = active != nullptr && active != this ? active : Owner;
    const QScreen* monitor =
        anchor != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    if (monitor != nullptr) move(DialogPlacement(monitor->geometry(), frameGeometry().size()));
  }

  QWidget* Owner;
};

}  // namespace

std::unique_ptr<QFileDialog> BuildFileDialog(const TFileDialogRow& dialogRow, QWidget* owner) {
  return std::make_unique<TFileDialog>(dialogRow, owner);
}

TFileChoice ChooseFileWithDialog(const TFileDialogRow& dialogRow, QWidget* owner) {
  const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(dialogRow, owner);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

QPoint DialogPlacement(const QRect& monitor, const QSize& outer) {
  const TDialogPlace place = DialogPlacement(monitor.left(), monitor.top(), monitor.width(),
                                             monitor.height(), outer.width(), outer.height());
  return {place.Left, place.Top};
}
