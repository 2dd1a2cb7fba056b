#include "W58LoginRules.h"

#include "W58Platform.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace w58::shell {

std::optional<QString> CustomerCodeFromCard(const QString& cardNumber)
{
    if (cardNumber.size() < 3)
        return std::nullopt;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = cardNumber.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        code = code * 10 + (c.unicode() - u'0');
    }
    return QString::number(code);
}

QString ReadCardFile()
{
    QFile file(platform::InstallPath(u"card"_s));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    return in.readLine();
}

bool WriteCardFile(const QString& cardNumber)
{
    QSaveFile file(platform::InstallPath(u"card"_s));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray line = cardNumber.toUtf8() + '\n';
    if (file.write(line) != line.size())
        return false;
    return file.commit();
}

UpdateChoice ChooseUpdate(bool programNewer, bool materialsNewer, bool forestNewer)
{
    UpdateChoice choice;
    choice.catalogueNewer = materialsNewer || forestNewer;
    choice.showUpdateButton = programNewer || choice.catalogueNewer;
    if (choice.showUpdateButton)
        choice.updateCaption = programNewer ? u"PROGRAM FRISSÍTÉS"_s : u"ÁRLISTÁK FRISSÍTÉSE"_s;
    return choice;
}

} // namespace w58::shell
