#pragma once

namespace Velmora {

// A cell of a grid. A plain value; index 0 reads the row, any other index the column.
class GridData {
public:
    GridData() = default;
    GridData(int r, int c) : m_row(r), m_col(c) {}

    bool IsEqual(const GridData& other) const { return m_row == other.m_row && m_col == other.m_col; }
    int& operator[](int index) { return index == 0 ? m_row : m_col; }
    int operator[](int index) const { return index == 0 ? m_row : m_col; }

    template <class V>
    void Fields(V& v) {
        v("m_row", m_row);
        v("m_col", m_col);
    }

    int m_row = 0;
    int m_col = 0;
};

}  // namespace Velmora
