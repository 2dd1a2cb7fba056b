#pragma once

// A keyed demo installation with its store open, for the tests of the printed kitchen quote:
// the demo's full job, and new jobs with the lines a test adds.
#include "DB_DatabaseConnection.h"
#include "KitchenQuote.h"
#include "W58Demo.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace W58Test {

QStringList SectionNames(const w58::kitchen::KitchenQuote& quote);
const w58::report::Section* SectionOf(const w58::kitchen::KitchenQuote& quote, const QString& name);

// The currency text as pdftotext reads it back (no-break spaces as blanks).
QString MoneyAsRead(long double value);

class KitchenQuoteFixture : public QObject
{
protected:
    QTemporaryDir m_root;
    w58admin::DemoResult m_demo;
    std::unique_ptr<w58::store::TDatabaseConnection> m_db;
    QStringList m_errors;

    // For initTestCase: the demo installation, under hu_HU.
    void SetUpDemo();
    // For init: the store open, its failures collected.
    void OpenStore();
    // For cleanup: the store closed; no statement may have failed.
    void CloseStore();

    QString Scalar(const QString& statement, const QStringList& values = {});
    long double Number(const QString& statement, const QStringList& values);
    void Run(const QString& statement, const QStringList& values);
    // A new kitchen quote with its job; the job's number.
    QString NewJob(QString* quoteId = nullptr);
    // A lower cabinet of 50000 gross; with drawers 6350 more; with frames an upper and a
    // right-hand one; the hinge surcharge as given.
    QString AddCabinet(const QString& jobId, const QString& drawer, const QString& frames,
                       const QString& hinge);
};

} // namespace W58Test
