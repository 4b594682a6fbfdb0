#pragma once
// TForm: a top-level window built from a Qt Designer form description. Qt's
// form compiler makes the controls; TForm applies the settings that Qt has no
// property for (kept in the description as dynamic properties) and binds the
// events that the description names to the form's published methods:
//
//   Left, Top     screen position of the window's outer top-left corner
//   BorderStyle   "bsDialog": fixed size, caption with the close box only
//   FontHeight    negative: the character height of the form's font in pixels
//   OnCreate      method run once the form is built
//   OnChange      (on a QLineEdit) method run on every change of its text
//
// PixelsPerInch and TextHeight record the screen the layout was drawn for;
// Qt's own high-dpi scaling serves other screens. Labels take the size of
// their caption text.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string_view>

class QLineEdit;

class TForm : public QWidget {
  Q_OBJECT

 public:
  using NotifyEvent = std::function<void(QObject* sender)>;

  template <class Form>
  struct PublishedMethod {
    std::string_view name;
    void (Form::*method)(QObject* sender);
  };

  // Writes the text only when it differs from what the box shows, so that
  // writing the same text again changes nothing and reports no change.
  static void SetEditText(QLineEdit* edit, const QString& text);

 protected:
  // Changes an edit box keeps for undo before its history is dropped.
  static constexpr int kUndoHistoryChanges = 100;

  explicit TForm(QWidget* parent = nullptr);

  // Call once the form compiler has built the controls.
  template <class Form>
  void LoadDescription(Form* self, std::initializer_list<PublishedMethod<Form>> published) {
    ApplyDescription([&](std::string_view name) -> NotifyEvent {
      for (const PublishedMethod<Form>& entry : published)
        if (entry.name == name)
          return [self, method = entry.method](QObject* sender) { (self->*method)(sender); };
      return {};
    });
  }

  void closeEvent(QCloseEvent* event) override;

 private:
  using MethodLookup = std::function<NotifyEvent(std::string_view name)>;
  void ApplyDescription(const MethodLookup& findMethod);
  void ApplyFont();
  void ApplyBorderAndPlace();
  void BindChangeEvents(const MethodLookup& findMethod);
  NotifyEvent Handler(const QObject* control, const char* event, const MethodLookup& findMethod);
};
