/*
 * Loads Qt's Dutch catalogue and keeps it installed until destruction; any other language counts
 * as installed without a translator.
 */
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pebblix {

QString QtTranslation::FilePath(Language lang) {
  if (lang != Language::Dutch) return QString();
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_nl.qm";
}

QtTranslation::QtTranslation(Language lang) {
  if (lang != Language::Dutch) {
    installed_ = true;
    return;
  }
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(FilePath(lang))) return;
  if (!QCoreApplication::installTranslator(translator.get())) return;
  // The application holds only a raw pointer, so the object must live here until the destructor
  // has removed it.
  translator_ = std::move(translator);
  installed_ = true;
}

QtTranslation::~QtTranslation() {
  if (translator_ != nullptr) QCoreApplication::removeTranslator(translator_.get());
}

}  // namespace pebblix
