#include "ui/application_title.h"

#include <QFileInfo>

QString ApplicationTitleOf(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const qsizetype fullStop = name.indexOf(u'.');
  if (fullStop >= 0) name.truncate(fullStop);
  if (name.isEmpty()) return name;
  // A first character outside the basic plane is two code units; keep both as they are.
  const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(first) + name.mid(first).toLower();
}
