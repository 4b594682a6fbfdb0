#pragma once
// Watches for message boxes while a test types: records each one and closes
// it with its OK button, so that no test waits on a box forever.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat textFormat = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
};

class ErrorBoxWatcher : public QObject {
  Q_OBJECT

 public:
  // whileOpen runs once for each box before it is closed.
  explicit ErrorBoxWatcher(std::function<void(QMessageBox*)> whileOpen = {},
                           QObject* parent = nullptr);

  const QList<SeenBox>& Boxes() const { return boxes_; }
  QStringList Texts() const;
  void Clear() { boxes_.clear(); }

 private:
  void Poll();

  std::function<void(QMessageBox*)> whileOpen_;
  QList<SeenBox> boxes_;
  QTimer timer_;
};
