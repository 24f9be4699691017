#pragma once

// The print dialog answered without asking, and a print system with one printer, "Office",
// that keeps every job with the file's bytes as they were when it was handed over.
#include "platform/gui/PrintQueue.h"
#include "platform/gui/PrintService.h"

#include <QFile>
#include <QList>

#include <optional>

// The print dialog answered without asking.
struct AnsweringPrint final : PrintService
{
    AnsweringPrint() : m_previous(&PrintService::current()) { PrintService::setCurrent(this); }
    ~AnsweringPrint() override { PrintService::setCurrent(m_previous); }
    AnsweringPrint(const AnsweringPrint &) = delete;
    AnsweringPrint &operator=(const AnsweringPrint &) = delete;

    std::optional<PdfPrintChoice> choosePdfPrint(const QString &, int, QWidget *) override
    {
        return answer;
    }
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }

    std::optional<PdfPrintChoice> answer;

private:
    PrintService *m_previous;
};

// A print system with one printer, "Office", that keeps every job with the file's bytes as
// they were when it was handed over.
struct RecordingQueue final : PrintQueue
{
    RecordingQueue() : m_previous(&PrintQueue::current()) { PrintQueue::setCurrent(this); }
    ~RecordingQueue() override { PrintQueue::setCurrent(m_previous); }
    RecordingQueue(const RecordingQueue &) = delete;
    RecordingQueue &operator=(const RecordingQueue &) = delete;

    bool hasPrinter(const QString &printer) override { return printer == "Office"; }
    std::optional<QString> submit(const Job &job) override
    {
        jobs.append(job);
        QFile file(job.file);
        received.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        return refusal;
    }

    QList<Job> jobs;
    QList<QByteArray> received;
    std::optional<QString> refusal;

private:
    PrintQueue *m_previous;
};

