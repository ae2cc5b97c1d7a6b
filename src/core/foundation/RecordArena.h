#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Makes records in shared blocks: a reply of thousands of records costs one allocation per
// block rather than one per record. Each record is handed out as a shared_ptr that keeps its
// block alive, so records outlive the arena and behave as if made one by one.
template <typename Record, std::size_t BlockSize = 64> class RecordArena
{
public:
    std::shared_ptr<Record> make()
    {
        if (!m_block || m_block->size() == m_block->capacity()) {
            m_block = std::make_shared<std::vector<Record>>();
            // Never grown past this, so the records already handed out never move.
            m_block->reserve(BlockSize);
        }
        Record& record = m_block->emplace_back();
        return std::shared_ptr<Record>(m_block, &record);
    }

private:
    std::shared_ptr<std::vector<Record>> m_block;
};
