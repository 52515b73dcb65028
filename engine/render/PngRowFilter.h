#pragma once

#include <cstddef>
#include <cstdint>

// Undoes a PNG's row filters where they were inflated: `data` holds `rows`
// rows of a filter byte and `rowBytes` bytes, and ends as the unfiltered
// rows packed from its start. `pixelBytes` is the distance to the byte the
// filters call "left" (1 for pictures of fewer than 8 bits a pixel).
// Answers -1, or the first row whose filter byte is unknown.
long unfilterPngRows(std::uint8_t* data, std::size_t rows, std::size_t rowBytes, std::size_t pixelBytes);
