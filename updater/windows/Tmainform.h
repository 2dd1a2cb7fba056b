#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace w58::updater {

// The updater's one window. Its first activation runs the update: the rights test, the archive
// check and extraction, then the start of the client. A failure stays on screen with "KILÉPÉS".
class Tmainform : public QWidget
{
    Q_OBJECT

public:
    // What the window asks of the world outside the install folder. Real() uses the platform layer;
    // tests give their own to watch the client start and the end of the program.
    struct Actions
    {
        std::function<bool()> hasInstallRights;
        std::function<bool(const QString& program, const QString& workingFolder)> startClient;
        std::function<void()> quit;

        static Actions Real();
    };

    explicit Tmainform(QWidget* parent = nullptr);
    explicit Tmainform(Actions actions, QWidget* parent = nullptr);
    ~Tmainform() override;

    // True once the update sequence has started; a later activation does not start it again.
    bool SequenceStarted() const { return m_started; }

    // The client program of the installation, as started after a successful update.
    static QString ClientProgram();

public slots:
    // The update sequence; runs only the first time it is called.
    void FormActivate();

private slots:
    void btn_kilepesClick();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void ShowMessage(const QString& name, const QString& text);
    bool Extract();

    Actions m_actions;
    bool m_started = false;
    bool m_running = false;
    QLabel* m_headerPicture = nullptr;
    QFrame* m_bar = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_timelabel = nullptr;
    QPushButton* m_btnKilepes = nullptr;
};

} // namespace w58::updater
