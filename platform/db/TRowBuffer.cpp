#include "TRowBuffer.h"

#include "TField.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cstring>

void TRowBuffer::Reset(int columns)
{
    if (columns != columns_)
        chunks_.clear();   // their row width no longer fits
    columns_ = columns;
    slots_ = 0;
    order_.clear();
    // Blocks of the usual size are reused; a block made for one long text is not.
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(),
                                 [](const Block& block) { return block.size != kBlockSize; }),
                  blocks_.end());
    for (Block& block : blocks_)
        block.used = 0;
    currentBlock_ = 0;
}

void TRowBuffer::Release()
{
    Reset(0);
    chunks_.clear();
    blocks_.clear();
    order_.shrink_to_fit();
}

std::uint32_t TRowBuffer::NewSlot()
{
    const std::uint32_t slot = slots_;
    if (slot / kRowsPerChunk >= chunks_.size())
        chunks_.push_back(std::make_unique_for_overwrite<Cell[]>(std::size_t(kRowsPerChunk) * (columns_ > 0 ? columns_ : 1)));
    ++slots_;
    return slot;
}

TRowBuffer::Cell* TRowBuffer::AppendRow()
{
    const std::uint32_t slot = NewSlot();
    order_.push_back(slot);
    return SlotCells(slot);
}

TRowBuffer::Cell* TRowBuffer::InsertRow(int position)
{
    const std::uint32_t slot = NewSlot();
    order_.insert(order_.begin() + position, slot);
    Cell* cells = SlotCells(slot);
    for (int c = 0; c < columns_; ++c)
        cells[c] = Cell::Null();
    return cells;
}

void TRowBuffer::RemoveRow(int position)
{
    // The slot's cells stay unused until the buffer is reset.
    order_.erase(order_.begin() + position);
}

TRowBuffer::Cell TRowBuffer::Text(const char* utf8, std::size_t length)
{
    Cell cell = Cell::Null();
    cell.kind = Kind::Text;
    cell.length = static_cast<std::uint32_t>(length);
    cell.s.block = 0;
    cell.s.offset = 0;
    if (length == 0)
        return cell;
    if (length > kBlockSize) {
        // A text longer than a block gets a block of its own, kept aside.
        Block block;
        block.size = static_cast<std::uint32_t>(length);
        block.used = block.size;
        block.data = std::make_unique_for_overwrite<char[]>(block.size);
        std::memcpy(block.data.get(), utf8, length);
        blocks_.push_back(std::move(block));
        cell.s.block = static_cast<std::uint32_t>(blocks_.size() - 1);
        cell.s.offset = 0;
        return cell;
    }
    while (currentBlock_ < blocks_.size()
           && (blocks_[currentBlock_].size != kBlockSize || kBlockSize - blocks_[currentBlock_].used < length))
        ++currentBlock_;
    if (currentBlock_ == blocks_.size()) {
        Block block;
        block.size = kBlockSize;
        block.data = std::make_unique_for_overwrite<char[]>(block.size);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_[currentBlock_];
    std::memcpy(block.data.get() + block.used, utf8, length);
    cell.s.block = static_cast<std::uint32_t>(currentBlock_);
    cell.s.offset = block.used;
    block.used += static_cast<std::uint32_t>(length);
    return cell;
}

TRowBuffer::Cell TRowBuffer::FromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return Cell::Null();
    const int typeId = value.typeId();
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool)
        return Cell::Int(value.toLongLong());
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Cell::Real(value.toDouble());
    case QMetaType::QDate:
        return Cell::Day(value.toDate().toJulianDay());
    case QMetaType::QDateTime:
        return Cell::Day(value.toDateTime().date().toJulianDay());
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return Text(utf8.constData(), std::size_t(utf8.size()));
    }
    }
}

QVariant TRowBuffer::ToVariant(const Cell& cell) const
{
    switch (cell.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant(qlonglong(cell.i));
    case Kind::Float:
        return QVariant(cell.d);
    case Kind::Date:
        return QVariant(QDate::fromJulianDay(cell.i));
    case Kind::Text:
        if (cell.length == 0)
            return QVariant(QString(""));
        return QVariant(QString::fromUtf8(blocks_[cell.s.block].data.get() + cell.s.offset, qsizetype(cell.length)));
    }
    return QVariant();
}

std::size_t TRowBuffer::MemoryUsed() const
{
    std::size_t bytes = chunks_.size() * std::size_t(kRowsPerChunk) * std::size_t(columns_) * sizeof(Cell);
    bytes += order_.capacity() * sizeof(std::uint32_t);
    for (const Block& block : blocks_)
        bytes += block.size;
    return bytes;
}
