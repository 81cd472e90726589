# cmake -DIN=file -DOUT=file -P crlf.cmake: the text of IN with CR LF line
# ends, as Windows editors expect them.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
