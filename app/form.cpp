#include "form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <cstdlib>

#include "application.h"
#include "shell_exceptions.h"
#include "undo_history.h"

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::SetEditText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  edit->setText(text);
  // Show the start of the text, as a freshly written edit box does, not its end.
  edit->setCursorPosition(0);
}

void TForm::ApplyDescription(const MethodLookup& findMethod) {
  ApplyFont();
  for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
  ApplyBorderAndPlace();
  BindChangeEvents(findMethod);
  for (QLineEdit* edit : findChildren<QLineEdit*>()) BoundUndoHistory(edit, kUndoHistoryChanges);
  if (NotifyEvent onCreate = Handler(this, "OnCreate", findMethod))
    Application->CallHandler([&] { onCreate(this); });
}

void TForm::ApplyFont() {
  const QVariant height = property("FontHeight");
  if (!height.isValid()) return;
  // Pixels, not points: the layout's figures are pixels, whatever the screen's dpi.
  QFont formFont = font();
  formFont.setPixelSize(std::abs(height.toInt()));
  setFont(formFont);
}

void TForm::ApplyBorderAndPlace() {
  if (property("BorderStyle").toString() == QLatin1String("bsDialog")) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
  }
  const QVariant left = property("Left");
  const QVariant top = property("Top");
  if (left.isValid() && top.isValid()) move(left.toInt(), top.toInt());
}

void TForm::BindChangeEvents(const MethodLookup& findMethod) {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    NotifyEvent onChange = Handler(edit, "OnChange", findMethod);
    if (!onChange) continue;
    // textChanged is the report of every change of the text, whoever makes it,
    // once per editing action; the program never writes a box it listens to.
    connect(edit, &QLineEdit::textChanged, this, [edit, onChange = std::move(onChange)] {
      Application->CallHandler([&] { onChange(edit); });
    });
  }
}

TForm::NotifyEvent TForm::Handler(const QObject* control, const char* event,
                                  const MethodLookup& findMethod) {
  const QVariant name = control->property(event);
  if (!name.isValid()) return {};
  const std::string methodName = name.toString().toStdString();
  NotifyEvent handler = findMethod(methodName);
  if (!handler)
    throw EReadError("Method '" + methodName + "' for " + control->objectName().toStdString() +
                     "." + event + " not found");
  return handler;
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && Application != nullptr && Application->MainForm() == this)
    Application->Terminate();
}
