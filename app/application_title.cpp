/*
 * Asks the system for the running program's own path and, as a separate step, cuts a path down to
 * a caption title.
 */
#include "application_title.h"

#include <unistd.h>

#include <QFile>
#include <vector>

QString ProgramFilePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink shortens a long path without an error, so a result that fills the whole buffer may
    // be incomplete and is read again at twice the size.
    if (static_cast<std::size_t>(length) < buffer.size())
      return QFile::decodeName(QByteArray(buffer.data(), static_cast<int>(length)));
    buffer.resize(buffer.size() * 2);
  }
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
