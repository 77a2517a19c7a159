# The message catalogues against the sources: the message ids are extracted afresh (the options of
# the marivo_pot target), and each po/<lang>.po, merged with them, must translate every id, hold no
# fuzzy or obsolete entry and pass msgfmt's checks (a translation's placeholders those of its id).
# A text with a "%s" must be a c-format one, or msgfmt would not compare its placeholders.
#
# cmake -DXGETTEXT=… -DMSGMERGE=… -DMSGATTRIB=… -DMSGFMT=… -DMSGGREP=… -DSORGENTE=<the sources'
#       folder> "-DOPZIONI=<xgettext options>" "-DSORGENTI=<files, relative to SORGENTE>"
#       "-DCATALOGHI=<po files>" -DCARTELLA=<work folder> -P ControllaCataloghi.cmake
cmake_minimum_required(VERSION 3.20)

foreach(v XGETTEXT MSGMERGE MSGATTRIB MSGFMT MSGGREP SORGENTE OPZIONI SORGENTI CATALOGHI CARTELLA)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "ControllaCataloghi: ${v} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${CARTELLA})
file(MAKE_DIRECTORY ${CARTELLA})
set(pot ${CARTELLA}/estratti.pot)
execute_process(COMMAND ${XGETTEXT} ${OPZIONI} -o ${pot} ${SORGENTI}
                WORKING_DIRECTORY ${SORGENTE} RESULT_VARIABLE esito ERROR_VARIABLE errori)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "xgettext failed:\n${errori}")
endif()

set(difetti "")

# The message ids of an extract of a catalogue (msgattrib's output), one a line.
function(identificativi testo risultato)
  string(REGEX MATCHALL "\n(#~ )?msgid \"[^\n]*\"(\n(#~ )?\"[^\n]*\")*" voci "\n${testo}")
  set(elenco "")
  foreach(v IN LISTS voci)
    string(REGEX REPLACE "\n(#~ )?msgid " "" v "${v}")
    string(REGEX REPLACE "\"\n(#~ )?\"" "" v "${v}")
    if(NOT v STREQUAL "\"\"")
      string(APPEND elenco "    ${v}\n")
    endif()
  endforeach()
  set(${risultato} "${elenco}" PARENT_SCOPE)
endfunction()

# Texts with a placeholder must carry the c-format flag. (xgettext leaves the charset for a
# translator to fill in; msggrep wants one.)
file(READ ${pot} estratti)
string(REPLACE "charset=CHARSET" "charset=UTF-8" estratti "${estratti}")
file(WRITE ${CARTELLA}/estratti-utf8.pot "${estratti}")
execute_process(COMMAND ${MSGGREP} --no-wrap --msgid -E -e "%([0-9]+[$])?s"
                        ${CARTELLA}/estratti-utf8.pot
                OUTPUT_VARIABLE conValori RESULT_VARIABLE esito ERROR_VARIABLE errori)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "msggrep failed:\n${errori}")
endif()
string(REPLACE ";" "<pv>" conValori "${conValori}")
string(REGEX MATCHALL "(#[^\n]*\n)*msgid [^\n]*(\n\"[^\n]*\")*" voci "${conValori}")
foreach(v IN LISTS voci)
  if(v MATCHES "(^|\n)msgid \"\"$")
    continue()  # the header
  endif()
  if(NOT v MATCHES "#,[^\n]*[ ,]c-format")
    string(REGEX REPLACE "^.*\nmsgid " "" id "\n${v}")
    string(REPLACE "<pv>" ";" id "${id}")
    string(APPEND difetti "a text with placeholders is not c-format: ${id}\n")
  endif()
endforeach()

foreach(po IN LISTS CATALOGHI)
  get_filename_component(lingua ${po} NAME_WE)
  set(unito ${CARTELLA}/${lingua}.po)
  execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --no-wrap -o ${unito} ${po} ${pot}
                  RESULT_VARIABLE esito ERROR_VARIABLE errori)
  if(NOT esito EQUAL 0)
    string(APPEND difetti "${po}: msgmerge failed:\n${errori}\n")
    continue()
  endif()
  foreach(tipo untranslated only-fuzzy only-obsolete)
    set(opzioni --no-wrap --${tipo})
    if(NOT tipo STREQUAL "only-obsolete")
      list(APPEND opzioni --no-obsolete)
    endif()
    execute_process(COMMAND ${MSGATTRIB} ${opzioni} ${unito} OUTPUT_VARIABLE estratto)
    identificativi("${estratto}" elenco)
    if(NOT elenco STREQUAL "")
      set(nome_untranslated "without a translation (missing or empty)")
      set(nome_only-fuzzy "fuzzy")
      set(nome_only-obsolete "obsolete (no longer in the sources)")
      string(APPEND difetti "${po}: entries ${nome_${tipo}}:\n${elenco}")
    endif()
  endforeach()
  execute_process(COMMAND ${MSGFMT} --check --statistics -o ${CARTELLA}/${lingua}.mo ${unito}
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  if(NOT esito EQUAL 0)
    string(APPEND difetti "${po}: msgfmt --check failed:\n${errori}\n")
  else()
    message(STATUS "${po}: ${errori}")
  endif()
endforeach()

if(NOT difetti STREQUAL "")
  # As written: a fatal error's text would be reflowed.
  message(NOTICE "The catalogues do not match the sources:\n${difetti}")
  message(FATAL_ERROR "The catalogues do not match the sources (see above).")
endif()
