#pragma once

#include "widgets/DocumentDeleteConfirmation.h"

// The question before deleting the file behind a document.
class DeleteFileDialog : public DocumentDeleteConfirmation
{
    Q_OBJECT
public:
    explicit DeleteFileDialog(QWidget *parent = nullptr)
        : DocumentDeleteConfirmation(Subject::File, parent)
    {
    }
};
