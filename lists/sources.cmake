# The list reader's sources, relative to this folder: the library here and the browser edition
# (web/) compile the very same files.
set(DIODENMATRIX_LISTS_SOURCES
    columns.cpp columns.h
    list.cpp list.h
    mhz.cpp mhz.h
    rows.cpp rows.h
    table.cpp table.h
    text.cpp text.h
    textlist.cpp textlist.h
    utf8.cpp utf8.h
)
