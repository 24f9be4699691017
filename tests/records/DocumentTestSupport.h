/*
 * Each object here makes itself the current implementation in its constructor, so code that asks
 * for the current one reaches the fake. Calls are recorded in public lists in call order, and
 * replies come from public fields that a test sets beforehand. Two of the classes put back the
 * implementation they found, so nested instances must end in reverse order of creation.
 */
#pragma once

// Fakes of the document dialog, the camera and the image editor, of the file chooser and of
// the file manager, each installed while it lives.
#include "media/MediaOpeners.h"
#include "model/ItemDocument.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/FileManager.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class FakeMediaOpeners final : public MediaOpeners
{
public:
    // The initializer reads the current openers before the body replaces them; the other way
    // round, m_previous would point at this object.
    FakeMediaOpeners() : m_previous(&MediaOpeners::current()) { MediaOpeners::setCurrent(this); }
    ~FakeMediaOpeners() override { MediaOpeners::setCurrent(m_previous); }
    // A copy would share m_previous, and its destruction would uninstall the original while that
    // still lives.
    FakeMediaOpeners(const FakeMediaOpeners &) = delete;
    FakeMediaOpeners &operator=(const FakeMediaOpeners &) = delete;

    QWidget *makeDocumentDialog() override
    {
        auto *dialog = new QWidget;
        dialog->setMinimumSize(120, 80);
        dialogs.append(dialog);
        return dialog;
    }
    void fillDocumentDialog(QWidget *dialog, const DocumentDialogRequest &request) override
    {
        Q_UNUSED(dialog)
        requests.append(request);
    }
    QWidget *makeCameraDialog(bool updatingExistingImage, bool forLocation) override
    {
        cameras.append(updatingExistingImage);
        camerasForLocation.append(forLocation);
        auto *camera = new QWidget;
        camera->setMinimumSize(120, 80);
        return camera;
    }
    void presentImageEditor(QWidget *presenter,
                            const std::shared_ptr<ItemDocument> &document) override
    {
        Q_UNUSED(presenter)
        edited.append(document);
    }

    // The dialogs are made without a parent and not deleted here; a QPointer turns null once its
    // widget is destroyed.
    QList<QPointer<QWidget>> dialogs;
    QList<DocumentDialogRequest> requests;
    // Entry i here and in camerasForLocation come from the same call.
    QList<bool> cameras;
    QList<bool> camerasForLocation;
    QList<std::shared_ptr<ItemDocument>> edited;

private:
    MediaOpeners *m_previous;
};

class FakeFileDialogs final : public FileDialogs
{
public:
    FakeFileDialogs() { FileDialogs::setCurrent(this); }
    // Sets null, not an earlier object, so an outer fake does not return when an inner one ends.
    ~FakeFileDialogs() override { FileDialogs::setCurrent(nullptr); }
    FakeFileDialogs(const FakeFileDialogs &) = delete;
    FakeFileDialogs &operator=(const FakeFileDialogs &) = delete;

    QString getSaveFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return answer;
    }
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return answer;
    }

    // Shared by both choosers; left unset it is a null string, as QFileDialog returns on cancel.
    QString answer;
    QStringList titles;
};

class RecordingFileManager final : public FileManager
{
public:
    RecordingFileManager() : m_previous(&FileManager::current()) { FileManager::setCurrent(this); }
    ~RecordingFileManager() override { FileManager::setCurrent(m_previous); }
    RecordingFileManager(const RecordingFileManager &) = delete;
    RecordingFileManager &operator=(const RecordingFileManager &) = delete;

    bool showItem(const QString &path) override
    {
        // Recorded before the reply, so refused paths are listed too.
        shown.append(path);
        return accepts;
    }

    QStringList shown;
    // False plays a desktop without a file manager.
    bool accepts = true;

private:
    FileManager *m_previous;
};
