/*
 * Passes DocumentRecords to the shared confirmation as its subject and adds no behaviour of its
 * own.
 */
#pragma once

#include "widgets/DocumentDeleteConfirmation.h"

// The question before deleting document records.
class ZPWAskDeleteDocumentViewController : public DocumentDeleteConfirmation
{
    Q_OBJECT
public:
    explicit ZPWAskDeleteDocumentViewController(QWidget *parent = nullptr)
        : DocumentDeleteConfirmation(Subject::DocumentRecords, parent)
    {
    }
};
