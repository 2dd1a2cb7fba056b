#include "Tmegrendeles_kesz.h"

#include "TFeltoltes.h"
#include "Tkerdes.h"
#include "W58Kit.h"
#include "W58Platform.h"
#include "W58VersionCheck.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace w58::common;

using namespace Qt::StringLiterals;
using w58::online::TFeltoltes;
using w58::online::TTransferThread;

namespace w58::online {

Tmegrendeles_kesz::Tmegrendeles_kesz(QWidget* parent) : TTransferWindow(WhileRunning::Cancel, parent)
{
    setObjectName(u"megrendeles_kesz"_s);
    setWindowTitle(u"A megrendelés küldése folyamatban van..."_s);
    setModal(true);
    BuildWindow();

    UploadTimer = new QTimer(this);
    UploadTimer->setObjectName(u"UploadTimer"_s);
    UploadTimer->setSingleShot(true);
    UploadTimer->setInterval(UploadDelayMs);
    connect(UploadTimer, &QTimer::timeout, this, &Tmegrendeles_kesz::UploadTimerTimer);
    // Every activation arms an attempt; there is nothing to prepare before the first.
    Prepare();
}

Tmegrendeles_kesz::~Tmegrendeles_kesz()
{
    // The upload ends before any control goes: it can never reach the window afterwards.
    MarkClosed();
    CancelTransfer();
}

void Tmegrendeles_kesz::BuildWindow()
{
    setFixedSize(520, 170);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(10);

    lab_rendeles_file =
        w58::kit::Label(this, u"lab_rendeles_file"_s, QString(),
                        {.font = {.pixelSize = 10}, .color = Qt::gray, .wordWrap = true, .plainText = true});
    layout->addWidget(lab_rendeles_file);

    feltoltes_label =
        w58::kit::Label(this, u"feltoltes_label"_s, QString(),
                        {.font = {.bold = true, .pixelSize = 14}, .color = Qt::blue, .plainText = true});
    feltoltes_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(feltoltes_label);

    Frissites_Foallapot = new QProgressBar(this);
    Frissites_Foallapot->setObjectName(u"Frissites_Foallapot"_s);
    Frissites_Foallapot->setTextVisible(false);
    Frissites_Foallapot->hide();
    layout->addWidget(Frissites_Foallapot);
    layout->addStretch(1);

    btn_ok = w58::kit::Button(this, u"btn_ok"_s, u"mégsem"_s,
                              {.color = QColor(255, 0, 0),
                               .hover = QColor(255, 80, 80),
                               .text = Qt::white,
                               .fixedSize = QSize(110, 30)});
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(btn_ok, &QPushButton::clicked, this, &Tmegrendeles_kesz::btn_okClick);
}

void Tmegrendeles_kesz::SetOrderFile(const QString& path)
{
    lab_rendeles_file->setText(QDir::toNativeSeparators(path));
}

QString Tmegrendeles_kesz::OrderFile() const
{
    return QDir::fromNativeSeparators(lab_rendeles_file->text());
}

void Tmegrendeles_kesz::SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall)
{
    m_ftpTimeouts = std::pair{connect, stall};
}

QString Tmegrendeles_kesz::RetryQuestion()
{
    return TFeltoltes::IncompleteText + u"\nÚjraküldi most?"_s;
}

bool Tmegrendeles_kesz::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void Tmegrendeles_kesz::FormActivate()
{
    // An activation while an upload runs (the user clicking back into the window) would start a
    // second upload of the same file beside it.
    if (TransferState() != State::Waiting)
        return;
    m_fileLength = 0;
    m_bytesSent = 0;
    feltoltes_label->clear();
    UploadTimer->start();
}

void Tmegrendeles_kesz::UploadTimerTimer()
{
    UploadTimer->stop();
    if (TransferState() != State::Waiting)
        return;
    const QString path = OrderFile();
    m_fileLength = QFileInfo(path).size();
    Frissites_Foallapot->setRange(0, BarValue(m_fileLength));
    Frissites_Foallapot->setValue(0);
    Frissites_Foallapot->show();

    // The settings are read here, on the thread that owns the store connection; the upload
    // thread only talks to the server.
    const std::optional<w58::online::TransferSettings> settings =
        w58::online::ReadTransferSettings(w58::platform::InstallPath(u"internet2.s3db"_s));
    m_feltoltes.reset(); // the previous attempt has said its last word already
    BeginTransfer();
    if (!settings) {
        FeltoltesDone(false, u"A feltöltés beállításai nem olvashatók (internet2.s3db)."_s);
        return;
    }
    m_feltoltes = std::make_unique<TFeltoltes>(path, *settings);
    if (m_ftpTimeouts)
        m_feltoltes->Ftp().SetTimeouts(m_ftpTimeouts->first, m_ftpTimeouts->second);
    connect(m_feltoltes.get(), &TTransferThread::StatusText, feltoltes_label, &QLabel::setText);
    connect(m_feltoltes.get(), &TTransferThread::Progress, this, &Tmegrendeles_kesz::FeltoltesProgress);
    connect(m_feltoltes.get(), &TTransferThread::Done, this, &Tmegrendeles_kesz::FeltoltesDone);
    m_feltoltes->start();
}

void Tmegrendeles_kesz::FeltoltesProgress(qint64 total)
{
    m_bytesSent = total;
    Frissites_Foallapot->setValue(BarValue(total));
}

void Tmegrendeles_kesz::FeltoltesDone(bool ok, const QString& message)
{
    // The thread waits until this returns: the window must not wait for the thread meanwhile.
    if (!BeginAnswer())
        return;
    if (ok) {
        m_sent = true;
        feltoltes_label->clear();
        Finish(QDialog::Accepted);
        return;
    }
    feltoltes_label->setText(TFeltoltes::FailureText);
    feltoltes_label->setToolTip(message);
    // The carpenter decides whether the same file goes again; an attempt never starts by itself,
    // so a server that keeps failing cannot hold him in the window.
    const bool again = Tkerdes::Ask(this, RetryQuestion());
    const bool stay = EndAnswer();
    if (!again || !stay || !isVisible()) {
        MarkClosed();
        UploadTimer->stop();
        if (isVisible())
            QDialog::reject();
        return;
    }
    FormActivate();
}

void Tmegrendeles_kesz::btn_okClick()
{
    reject();
}

void Tmegrendeles_kesz::CancelTransfer()
{
    if (UploadTimer)
        UploadTimer->stop();
    // Cancelled, and nothing it still hands over reaches the window.
    if (m_feltoltes)
        m_feltoltes->CancelAndWait();
}

} // namespace w58::online
