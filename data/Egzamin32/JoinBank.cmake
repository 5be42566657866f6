# cmake -DOUT=FILE -DHEADER=FILE -DPARTS=a|b|c -P JoinBank.cmake
# Writes the header and then each part, an empty line between them, so that the first block of
# a part never runs on from the last block of the one before.
file(READ "${HEADER}" text)
string(REPLACE "|" ";" PARTS "${PARTS}")
foreach(part IN LISTS PARTS)
  file(READ "${part}" body)
  string(APPEND text "\n${body}")
endforeach()
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
