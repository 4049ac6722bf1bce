# Writes adatta-cli's manual page from its --help (cmake -P, from Install.cmake).
#   HELP2MAN, PROGRAM, VERSION, EPOCH (the release's date, as seconds), INCLUDE, OUTPUT
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(
  COMMAND ${HELP2MAN} --no-info --version-string=${VERSION}
          "--name=design the matching networks of a bipolar-transistor RF amplifier" --include=${INCLUDE}
          --output=${OUTPUT}.tmp ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
file(READ ${OUTPUT}.tmp page)
file(REMOVE ${OUTPUT}.tmp)

# help2man takes the option group "Files:" for the page's FILES section: it moves it, with the groups
# that follow it, after the exit statuses. It goes back to the end of the options, as a group.
string(FIND "${page}" "\n.SH FILES\n" from)
string(FIND "${page}" "\n.SH \"EXIT STATUS\"\n" options_end)
if(from GREATER options_end AND options_end GREATER -1)
  math(EXPR after "${from} + 1")
  string(SUBSTRING "${page}" ${after} -1 rest)
  string(FIND "${rest}" "\n.SH " length)
  string(SUBSTRING "${rest}" 0 ${length} group)
  string(SUBSTRING "${rest}" ${length} -1 tail)
  string(SUBSTRING "${page}" 0 ${from} page)
  string(REGEX REPLACE "^\\.SH FILES\n" ".SS \"Files:\"\n" group "${group}")
  string(SUBSTRING "${page}" 0 ${options_end} head)
  string(SUBSTRING "${page}" ${options_end} -1 statuses)
  set(page "${head}\n${group}${statuses}${tail}")
endif()
file(WRITE ${OUTPUT} "${page}")
