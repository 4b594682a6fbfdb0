#include "application.h"

#include <cxxabi.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <typeinfo>

#include "numtext/format_settings.h"
#include "window_placement.h"

namespace {

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : name;
}

// The end of a session: SIGTERM (log-off, shut-down, kill), SIGHUP (the
// terminal went away) and SIGINT (Ctrl+C) end the tool as closing its window
// does, with exit code 0, instead of killing it. A signal handler may only
// write to a descriptor; the loop reads the other end.
int sessionEndWakeUp[2] = {-1, -1};

void OnSessionEnd(int) {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(sessionEndWakeUp[1], &byte, 1);
  errno = savedErrno;
}

void QuitOnSessionEnd(QCoreApplication& application) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sessionEndWakeUp) != 0) return;
  auto* notifier = new QSocketNotifier(sessionEndWakeUp[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
    char bytes[16];
    while (::read(sessionEndWakeUp[0], bytes, sizeof bytes) > 0) {
    }
    // Qt closes every window first, as the user closing them would.
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSessionEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

// The message as the error box shows it: "." is appended when the message is
// not empty and its last byte, read unsigned, is greater than ".". So "!",
// ")" and blanks end a message as they are, while letters (Latin or not),
// digits, ":" and "?" get the full stop.
std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

// Characters that could reorder or hide the rest of a message, or pass it
// off as something else: the controls but tab and line feed (Cc), the format
// characters (Cf: the bidirectional marks, embeddings, overrides and
// isolates, the zero-width characters, the byte order mark, the soft hyphen,
// the tags) and the line and paragraph separators (Zl, Zp). A tab shows as a
// blank, and a line feed breaks the message's lines as it always has.
bool ShownAsEscape(char32_t c) {
  if (c == u'\t' || c == u'\n') return false;
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

// The message as the box shows it: each of those characters as a visible
// escape, "\u" and four upper-case hexadecimal digits ("\u202E"), or beyond
// U+FFFF "\u{" and its digits "}" ("\u{E0001}"). A backslash that the text
// itself holds before a "u" shows as "\u005C", so every "\u" in the box is
// an escape and no text can forge one; other backslashes stay as they are.
QString VisibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    char32_t c = text[i].unicode();
    qsizetype units = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      units = 2;
    }
    const bool forgesEscape = c == u'\\' && i + 1 < text.size() && text[i + 1] == u'u';
    if (forgesEscape || ShownAsEscape(c)) {
      const QString digits = QString::number(c, 16).toUpper();
      shown += c <= 0xFFFF ? QStringLiteral("\\u") + digits.rightJustified(4, u'0')
                           : QStringLiteral("\\u{") + digits + u'}';
    } else {
      shown += QStringView(text).mid(i, units);
    }
    i += units;
  }
  return shown;
}

// Plain text that breaks lines between words where it can and inside a word
// where it must; sized and painted by the same layout. Screen readers read it
// as the static text it is, as they read a message box's own label.
class WrappedText : public QWidget {
 public:
  WrappedText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAccessibleName(text);
  }

  int HeightAt(int width) const { return Lay(width, nullptr); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    Lay(width(), &painter);
  }

 private:
  int Lay(int width, QPainter* painter) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The messages are English: a quoted text that begins with an Arabic or
    // Hebrew letter must not turn the whole line right to left.
    option.setTextDirection(Qt::LeftToRight);
    qreal y = 0;
    for (const QString& paragraph : text_.split(u'\n')) {
      QTextLayout layout(paragraph, font());
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += line.height();
      }
      layout.endLayout();
      if (painter != nullptr) layout.draw(painter, {0, 0});
    }
    return static_cast<int>(std::ceil(y));
  }

  QString text_;
};

// Installed once for the application: Qt asks it for every object.
QAccessibleInterface* AccessibleWrappedText(const QString& /*className*/, QObject* object) {
  if (auto* text = dynamic_cast<WrappedText*>(object))
    return new QAccessibleWidget(text, QAccessible::StaticText);
  return nullptr;
}

// QMessageBox fixes its width at no more than this on a screen of the given
// width, and cuts off whatever the layout wants beyond it: the whole width up
// to 1024 pixels, else 480 pixels less, at most 1000 (Qt 6's rule).
int MessageBoxWidthLimit(int screenWidth) {
  return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// Room across for a window manager's frame, both sides together.
constexpr int kFrameRoom = 16;

// QMessageBox's label breaks lines only between words, so one long rejected
// text made a box wider than the screen, cut off at the right. The message
// is shown wrapped inside words too, and scrolls where even the whole screen
// is too small for it.
void ShowWrapped(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr || box.layout() == nullptr) return;
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();

  auto* message = new WrappedText(text, &box);
  message->setObjectName(QStringLiteral("message"));
  message->setFont(label->font());
  delete box.layout()->replaceWidget(label, message);  // the label's old layout item
  label->hide();

  // What the box needs beside the message (the icon, the spacing and the
  // margins), measured with a message wider than the button row.
  box.ensurePolished();
  message->setFixedSize(area.width(), 1);
  box.layout()->activate();
  const int besideMessage = box.layout()->totalMinimumSize().width() - area.width();

  const QFontMetrics metrics(message->font());
  int natural = 0;
  for (const QString& line : text.split(u'\n')) natural = std::max(natural, metrics.horizontalAdvance(line));
  // The box and a window manager's frame around it within the screen, and
  // the box no wider than QMessageBox lets it be.
  const int widestBox = std::min(area.width() - kFrameRoom, MessageBoxWidthLimit(area.width()));
  const int widest = std::max(metrics.averageCharWidth(), widestBox - besideMessage);
  // Room for the caption, the button row and the box's margins.
  const int tallest = std::max(3 * metrics.lineSpacing(), area.height() - 180);
  // One line up to the width a message box usually takes; a longer message
  // widens the box, up to most of the screen, before it grows tall.
  int width = std::min({natural + 1, 60 * metrics.averageCharWidth(), widest});
  if (message->HeightAt(width) > area.height() / 4)
    width = std::max(width, std::min({natural + 1, area.width() * 3 / 4, widest}));
  if (message->HeightAt(width) > tallest) width = std::max(width, std::min(natural + 1, widest));

  const int height = message->HeightAt(width);
  if (height <= tallest) {
    message->setFixedSize(width, height);
    return;
  }
  auto* scroll = new QScrollArea(&box);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->viewport()->setAutoFillBackground(false);
  // The scroll bar takes its room out of the message's width.
  const int scrollBarWidth = scroll->verticalScrollBar()->sizeHint().width();
  width = std::max(metrics.averageCharWidth(), std::min(width, widest - scrollBarWidth));
  message->setFixedSize(width, message->HeightAt(width));
  delete box.layout()->replaceWidget(message, scroll);
  scroll->setWidget(message);
  scroll->setFixedSize(width + scrollBarWidth, tallest);
}

// A modal box with the error icon and one OK button over the whole
// application; the text appears exactly as given, never as markup, and
// wrapped (inside long words too) so that the box fits on its screen. Returns
// when the user has pressed OK.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  ShowWrapped(box, text);
  // QMessageBox takes its width limit from the screen that its window is made
  // on, before it centres the box on its owner. Made at the box's first
  // place, the corner of the primary screen, the window would take that
  // screen's limit along to its owner's screen; so it is made on the owner's
  // screen, and Qt still centres the box on its owner.
  box.move(box.screen()->availableGeometry().center() - box.rect().center());
  box.winId();
  box.setAttribute(Qt::WA_Moved, false);
  // Qt centres the box on its owner, which may leave part of a big box, or
  // one over a window near the edge, off the screen.
  QTimer::singleShot(0, &box, [&box] { KeepOnScreen(box, box.frameGeometry().topLeft()); });
  box.exec();
}

}  // namespace

ExceptionInfo DescribeCurrentException() {
  try {
    throw;
  } catch (const EAbort& e) {
    return {e.ClassName(), e.Message(), true};
  } catch (const numtext::Exception& e) {
    return {e.ClassName(), e.Message(), false};
  } catch (const std::bad_alloc&) {
    // A failed allocation is reported in words, like any other error.
    return {"EOutOfMemory", "Out of memory", false};
  } catch (const std::exception& e) {
    return {Demangle(typeid(e).name()), e.what(), false};
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return {type ? Demangle(type->name()) : "unknown", "", false};
  }
}

QString ProgramFilePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? QString() : QFile::decodeName(path.c_str());
}

QString TitleFromProgramFile(const QString& programFilePath) {
  QString name = programFilePath.mid(programFilePath.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  // The first character may take two UTF-16 units; it keeps its case whole.
  const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(first) + name.mid(first).toLower();
}

TApplication::TApplication(int& argc, char** argv, ShowCommand show)
    : QApplication(argc, argv),
      applicationTitle_(TitleFromProgramFile(ProgramFilePath())),
      show_(show) {
  // Before the window converts anything; again whenever the regional
  // settings change (see event()).
  numtext::LoadFormatSettings();
  const QIcon icon(QStringLiteral(":/MAINICON"));
  if (!icon.isNull()) setWindowIcon(icon);
  // The layout is drawn for Liberation Sans at 11 pixels; a wider fallback
  // runs the labels into the edit boxes. The program carries the font in its
  // resources, so the window looks the same where the font is not installed.
  if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf")) < 0)
    qWarning("the embedded Liberation Sans font could not be loaded");
  // Qt's own texts (the edit boxes' context menu, the error box's button) in
  // the user's language where Qt's translations are installed; else Qt's
  // English stays.
  auto* qtTexts = new QTranslator(this);
  if (qtTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtTexts);
  // The error box's message for screen readers.
  QAccessible::installFactory(&AccessibleWrappedText);
  QuitOnSessionEnd(*this);
}

int TApplication::Run(QWidget& mainForm) {
  mainForm_ = &mainForm;
  if (show_ == ShowCommand::Maximized) mainForm.setWindowState(Qt::WindowMaximized);
  if (show_ == ShowCommand::Minimized) mainForm.setWindowState(Qt::WindowMinimized);
  mainForm.show();
  return exec();
}

void TApplication::HandleException() noexcept {
  try {
    if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance()))
      application->ShowException(DescribeCurrentException());
  } catch (...) {
    // Reporting failed too (out of memory, most likely); the loop goes on.
  }
}

void TApplication::ShowException(const ExceptionInfo& exception) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (exception.isAbort) return;
  const QPointer<QWidget> active = activeWindow();
  const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
  ShowErrorBox(applicationTitle_, VisibleText(QString::fromStdString(ErrorReportText(exception.message))),
               active ? active.data() : mainForm_.data());
  if (active) {
    active->activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException();
    return true;
  }
}

bool TApplication::event(QEvent* event) {
  // Qt's word for "the user's regional settings changed": the new decimal
  // separator applies from the next change of Edit1.
  if (event->type() == QEvent::LocaleChange) numtext::LoadFormatSettings();
  return QApplication::event(event);
}
