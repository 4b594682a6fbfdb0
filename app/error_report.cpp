#include "error_report.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

#include "window_placement.h"

namespace {

// Plain text that breaks lines between words where it can and inside a word
// where it must; sized and painted by the same layout.
class WrappedText : public QWidget {
 public:
  WrappedText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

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
  const QFontMetrics metrics(message->font());
  int natural = 0;
  for (const QString& line : text.split(u'\n')) natural = std::max(natural, metrics.horizontalAdvance(line));
  // Room for the icon beside the text, the margins and the frame.
  const int widest = std::max(metrics.averageCharWidth(), area.width() - 160);
  // Room for the caption, the button row and the box's margins.
  const int tallest = std::max(3 * metrics.lineSpacing(), area.height() - 180);
  // One line up to the width a message box usually takes; a longer message
  // widens the box, up to most of the screen, before it grows tall.
  int width = std::min({natural + 1, 60 * metrics.averageCharWidth(), widest});
  if (message->HeightAt(width) > area.height() / 4)
    width = std::max(width, std::min({natural + 1, area.width() * 3 / 4, widest}));
  if (message->HeightAt(width) > tallest) width = std::max(width, std::min(natural + 1, widest));
  const int height = message->HeightAt(width);
  message->setFixedSize(width, height);

  QWidget* shown = message;
  if (height > tallest) {
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(message);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), tallest);
    shown = scroll;
  }
  delete box.layout()->replaceWidget(label, shown);  // the label's old layout item
  label->hide();
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  ShowWrapped(box, text);
  // Qt centres the box on its owner, which may leave part of a big box, or
  // one over a window near the edge, off the screen.
  QTimer::singleShot(0, &box, [&box] { KeepOnScreen(box, box.frameGeometry().topLeft()); });
  box.exec();
}
