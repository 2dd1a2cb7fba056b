#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QTimer;

namespace w58::online {

// Fetches the picture of a Forest article from the manufacturer's picture server
// (<base>szerelveny/pictures/small/<article>.jpg) into the install folder's tmp/<article>.jpg,
// without ever making the window wait. One fetcher serves one window; only the article asked for
// last is ever delivered, so a late reply cannot show the picture of a line no longer selected.
//
// For each Fetch exactly one of pictureReady / pictureMissing follows, unless a later Fetch or
// Forget came first. A copy already on disk is delivered at once, inside Fetch, and not fetched
// again. A reply with an HTTP error status (no picture for the article) leaves no file and is no
// failure. A server that cannot be reached, or does not answer within the time-out, is told by
// fetchFailed once, until a fetch reaches the server again.
class W58PictureFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    // The server of the install settings ([PictureServer] Url). When the setting is missing or is
    // no http(s) address, every fetch ends as missing and the first one tells fetchFailed why.
    explicit W58PictureFetcher(QObject* parent = nullptr);
    W58PictureFetcher(const QUrl& serverUrl, QObject* parent = nullptr);
    ~W58PictureFetcher() override;

    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int Timeout() const { return m_timeoutMs; }

    // Digits only, 1 to 11 of them: the article numbers of the Forest catalogue, and so a safe file
    // name and URL path.
    static bool IsArticleNumber(const QString& articleNumber);
    // Where the picture of the article is kept: <install>/tmp/<article>.jpg; "" for a refused
    // article number.
    static QString PicturePath(const QString& articleNumber);

    // Makes the article the current one and gets its picture. The request id (above 0), or 0 when
    // the article number is refused: then pictureMissing follows at once and nothing is asked of
    // the server.
    int Fetch(const QString& articleNumber);
    // No article is current any more (an empty grid, a forgotten article): replies still on their
    // way are dropped.
    void Forget() { m_current = 0; }
    int CurrentRequest() const { return m_current; }

signals:
    void pictureReady(int requestId, const QString& articleNumber, const QString& filePath);
    void pictureMissing(int requestId, const QString& articleNumber);
    // One line of text for the window, in Hungarian.
    void fetchFailed(const QString& message);

private:
    struct Pending
    {
        int id = 0;
        QString articleNumber;
        QTimer* timer = nullptr;
        bool timedOut = false;
    };
    void Finished(QNetworkReply* reply);
    void Deliver(int requestId, const QString& articleNumber);
    void SetServer(const QUrl& serverUrl);
    void Fail(const QString& message);

    QNetworkAccessManager m_network;
    QUrl m_base;         // ends in '/', or empty when the setting is unusable
    QString m_baseError; // why m_base is empty
    int m_timeoutMs = DefaultTimeoutMs;
    int m_lastId = 0;
    int m_current = 0;
    bool m_failureTold = false;
    QHash<QNetworkReply*, Pending> m_pending;
};

} // namespace w58::online
