/*
 * Turns an article number into a JPEG on disk and announces the outcome by signal. Fetch answers
 * from the disk when the file is there; otherwise it starts a GET and enters the reply in
 * m_pending, from which Finished takes it to save the body. m_pending decides whether a finished
 * reply is handled at all, m_current only whether its outcome is announced. Failure text passes
 * through Fail, which m_failureTold keeps from repeating.
 */
#include "W58PictureFetcher.h"

#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace w58::online {

namespace {

QString UnreachableMessage()
{
    return u"A képszerver nem érhető el, a cikkek képei most nem jelennek meg."_s;
}

QString NoAnswerMessage()
{
    return u"A képszerver nem válaszolt időben, a cikkek képei most nem jelennek meg."_s;
}

} // namespace

W58PictureFetcher::W58PictureFetcher(QObject* parent) : QObject(parent)
{
    // The exception ends here: m_base stays empty, and Fetch reports the kept text instead of
    // sending a request.
    try {
        SetServer(QUrl(w58::platform::InstallSettings::Load().PictureServerUrl()));
    } catch (const w58::platform::SettingsError& e) {
        m_baseError = u"A képszerver címe nincs beállítva: "_s + e.message();
    }
}

W58PictureFetcher::W58PictureFetcher(const QUrl& serverUrl, QObject* parent) : QObject(parent)
{
    SetServer(serverUrl);
}

W58PictureFetcher::~W58PictureFetcher()
{
    // Aborting emits finished; nothing of it may reach a fetcher being destroyed.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Still connected, abort() could run Finished at once, which erases from m_pending while
        // this loop walks it.
        disconnect(it.key(), nullptr, this, nullptr);
        it.key()->abort();
    }
}

void W58PictureFetcher::SetServer(const QUrl& serverUrl)
{
    const QString scheme = serverUrl.scheme().toLower();
    if (!serverUrl.isValid() || (scheme != u"http" && scheme != u"https") || serverUrl.host().isEmpty()) {
        m_baseError = u"A képszerver címe nem http(s) cím: "_s + serverUrl.toDisplayString();
        return;
    }
    m_base = serverUrl;
    // resolved() would drop the last path segment of a base without a closing '/'.
    if (!m_base.path().endsWith(u'/'))
        m_base.setPath(m_base.path() + u'/');
}

bool W58PictureFetcher::IsArticleNumber(const QString& articleNumber)
{
    if (articleNumber.isEmpty() || articleNumber.size() > 11)
        return false;
    // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    for (const QChar c : articleNumber)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString W58PictureFetcher::PicturePath(const QString& articleNumber)
{
    if (!IsArticleNumber(articleNumber))
        return QString();
    return w58::platform::InstallPath(u"tmp/"_s + articleNumber + u".jpg"_s);
}

int W58PictureFetcher::Fetch(const QString& articleNumber)
{
    if (!IsArticleNumber(articleNumber)) {
        // Ids start at 1, so 0 matches no pending reply and silences those still on their way.
        m_current = 0;
        emit pictureMissing(0, articleNumber);
        return 0;
    }
    const int id = ++m_lastId;
    m_current = id;
    if (QFile::exists(PicturePath(articleNumber))) {
        Deliver(id, articleNumber);
        return id;
    }
    if (m_base.isEmpty()) {
        Deliver(id, articleNumber);
        Fail(m_baseError);
        return id;
    }
    if (!w58::platform::EnsureFolder(w58::platform::InstallPath(u"tmp"_s))) {
        Deliver(id, articleNumber);
        Fail(u"A képek mappája nem hozható létre: "_s + w58::platform::InstallPath(u"tmp"_s));
        return id;
    }

    QNetworkRequest request(
        m_base.resolved(QUrl(u"szerelveny/pictures/small/"_s + articleNumber + u".jpg"_s)));
    QNetworkReply* reply = m_network.get(request);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, reply] {
        const auto it = m_pending.find(reply);
        if (it == m_pending.end())
            return;
        // Set before abort(), which can emit finished at once: Finished copies this flag to tell a
        // time-out from an unreachable server.
        it->timedOut = true;
        reply->abort();
    });
    m_pending.insert(reply, Pending{id, articleNumber, timer, false});
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
    timer->start(m_timeoutMs);
    return id;
}

void W58PictureFetcher::Finished(QNetworkReply* reply)
{
    const auto it = m_pending.find(reply);
    if (it == m_pending.end())
        return;
    const Pending pending = *it;
    m_pending.erase(it);
    reply->deleteLater();
    pending.timer->stop();

    // Any HTTP status, an error status included, shows that the server answers.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP answer the attribute is empty and status is 0. A 404 counts as answered; a
    // 200 whose body outlasts the timer does not.
    const bool answered = status > 0 && !pending.timedOut;

    QString saveError;
    if (answered && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray body = reply->readAll();
        // A picture of an earlier selection is kept as well: it is shown at once next time.
        if (!body.isEmpty()) {
            // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
            // picture for a later Fetch to find.
            QSaveFile file(PicturePath(pending.articleNumber));
            if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
                saveError = u"A cikk képe nem menthető: "_s + file.fileName();
        }
    }

    // A failure is told again only after a fetch that went well.
    if (answered && saveError.isEmpty())
        m_failureTold = false;
    // Checked after saving and after the reset above, so an outdated reply still does both and
    // only its signals are dropped.
    if (pending.id != m_current)
        return;
    Deliver(pending.id, pending.articleNumber);
    if (!answered)
        Fail(pending.timedOut ? NoAnswerMessage() : UnreachableMessage());
    else if (!saveError.isEmpty())
        Fail(saveError);
}

void W58PictureFetcher::Deliver(int requestId, const QString& articleNumber)
{
    // The disk decides, not the reply: after a failed save the picture is announced as missing.
    const QString path = PicturePath(articleNumber);
    if (QFile::exists(path))
        emit pictureReady(requestId, articleNumber, path);
    else
        emit pictureMissing(requestId, articleNumber);
}

void W58PictureFetcher::Fail(const QString& message)
{
    // One flag covers all messages: after an unreachable server, a failed save stays untold too
    // until a reply resets it.
    if (m_failureTold)
        return;
    m_failureTold = true;
    emit fetchFailed(message);
}

} // namespace w58::online
