# The calculation's sources, relative to this folder: the library here and the browser edition
# (web/) compile the very same files.
set(DIODENMATRIX_MATRIX_SOURCES
    matrix.cpp
    decode.cpp
    floattext.cpp
    extended.cpp
)
