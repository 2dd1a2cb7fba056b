#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace w58::common {

// Where Qt's own Hungarian texts are looked for, in this order: the install folder's
// translations/ (the package puts them there), the program's own translations/ when the program
// runs from elsewhere, then the system's Qt translations folder.
QStringList QtTranslationFolders();

// Qt's own texts (file and print dialogs, the print preview, standard buttons, edit menus) in
// Hungarian: qtbase_hu.qm from the first of the folders that holds a readable one is installed on
// the application, which owns it. Without one, Qt's English texts stay and nothing is reported:
// the program works the same. True when the texts were installed.
bool LoadQtTranslations(QCoreApplication& app, const QStringList& folders = QtTranslationFolders());

} // namespace w58::common
