/*
 * Stands in for the current print queue while it lives, answering every job alike.
 */
#include "AnsweringPrintQueue.h"

// PrintQueue() is read before SetPrintQueue(this), so previous_ holds the queue the destructor
// puts back.
AnsweringPrintQueue::AnsweringPrintQueue(TPrintQueueAnswer answer) : answer(std::move(answer)), previous_(&PrintQueue())
{
    SetPrintQueue(this);
}

AnsweringPrintQueue::~AnsweringPrintQueue()
{
    SetPrintQueue(previous_);
}

TPrintQueueAnswer AnsweringPrintQueue::Answer(const QPrinter& /*printer*/)
{
    ++jobs;
    return answer;
}
