/*
 * Fixes the shared document deletion prompt to its DocumentRecords subject and leaves all
 * behaviour to the base.
 */
#pragma once

#include "widgets/DocumentDeleteConfirmation.h"

// The question before deleting document records.
class DeleteDocumentDialog : public DocumentDeleteConfirmation
{
    Q_OBJECT
public:
    explicit DeleteDocumentDialog(QWidget *parent = nullptr)
        : DocumentDeleteConfirmation(Subject::DocumentRecords, parent)
    {
    }
};
