#pragma once
// ElementList: the toolkit's growable element list. Its buffer's length is its capacity, `size`
// the part in use; Add doubles the buffer when it is full. The pools key lists by buffer length.

#include <algorithm>
#include <memory>

namespace vor::ui {

template <class T> class ElementList {
public:
    ElementList() = default;
    explicit ElementList(int length) { Allocate(length); }

    int size = 0;

    T* buffer() { return m_buffer.get(); }
    const T* buffer() const { return m_buffer.get(); }
    bool hasBuffer() const { return m_buffer != nullptr; }
    // 0 for a list without a buffer.
    int bufferLength() const { return m_length; }

    // A fresh buffer of `length` elements (the old one is dropped), nothing in use.
    void Allocate(int length) {
        m_buffer = length > 0 ? std::make_unique<T[]>(static_cast<std::size_t>(length)) : nullptr;
        m_length = length > 0 ? length : 0;
        size = 0;
    }
    void Clear() { size = 0; }
    void Add(const T& item) {
        if (size == m_length) {
            Grow();
        }
        m_buffer[static_cast<std::size_t>(size++)] = item;
    }
    T& operator[](int i) { return m_buffer[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_buffer[static_cast<std::size_t>(i)]; }

private:
    void Grow() {
        const int length = std::max(32, m_length * 2);
        auto next = std::make_unique<T[]>(static_cast<std::size_t>(length));
        std::copy_n(m_buffer.get(), size, next.get());
        m_buffer = std::move(next);
        m_length = length;
    }

    std::unique_ptr<T[]> m_buffer;
    int m_length = 0;
};

template <class T> using ElementListPtr = std::unique_ptr<ElementList<T>>;

} // namespace vor::ui
