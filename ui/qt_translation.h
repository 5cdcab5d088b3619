// Qt's own texts in the program's language: the standard buttons of the
// message boxes ("Yes", "No", "Cancel"), the file dialogs and the colour
// dialog. For Dutch, Qt's Dutch translation is installed for the lifetime
// of the object; English needs none.
#pragma once

#include <QString>
#include <memory>

#include "engine/types.h"

class QTranslator;

namespace pebblix {

class QtTranslation {
 public:
  // Installs Qt's translation of the language in the running application,
  // when there is one and its file is found.
  explicit QtTranslation(Language lang);
  // Takes the translation away again.
  ~QtTranslation();

  QtTranslation(const QtTranslation&) = delete;
  QtTranslation& operator=(const QtTranslation&) = delete;

  // Whether Qt's texts are in the language: always for English; for Dutch
  // when the translation file was found and installed.
  bool Installed() const { return installed_; }

  // Qt's translation file of the language in Qt's translations folder;
  // empty for English.
  static QString FilePath(Language lang);

 private:
  std::unique_ptr<QTranslator> translator_;
  bool installed_ = false;
};

}  // namespace pebblix
