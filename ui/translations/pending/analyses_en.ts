<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>BoardDrawing</name>
    <message>
        <location filename="../../report/BoardDrawing.cpp" line="268"/>
        <source>ingresso</source>
        <translation>input</translation>
    </message>
    <message>
        <location filename="../../report/BoardDrawing.cpp" line="269"/>
        <source>uscita</source>
        <translation>output</translation>
    </message>
    <message>
        <location filename="../../report/BoardDrawing.cpp" line="298"/>
        <source>Non disegnato (non realizzabile): </source>
        <translation>Not drawn (cannot be realised): </translation>
    </message>
</context>
<context>
    <name>EngineTexts</name>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="12"/>
        <source>Stub d&apos;ingresso</source>
        <translation>Input stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="13"/>
        <source>Stub d&apos;uscita</source>
        <translation>Output stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="14"/>
        <source>Stub aperto d&apos;ingresso</source>
        <translation>Input open stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="15"/>
        <source>Stub aperto d&apos;uscita</source>
        <translation>Output open stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="16"/>
        <source>Stub caricato d&apos;ingresso</source>
        <translation>Input loaded stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="17"/>
        <source>Stub caricato d&apos;uscita</source>
        <translation>Output loaded stub</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="18"/>
        <source>Trasformatore d&apos;ingresso</source>
        <translation>Input transformer</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="19"/>
        <source>Trasformatore d&apos;uscita</source>
        <translation>Output transformer</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="20"/>
        <source>Linea d&apos;ingresso</source>
        <translation>Input line</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="21"/>
        <source>Linea d&apos;uscita</source>
        <translation>Output line</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="22"/>
        <source>Impedenza non realizzabile su questa scheda: nessuna larghezza tra 0.01 e 100 volte lo spessore del substrato la dà.</source>
        <translation>Impedance not realisable on this board: no width between 0.01 and 100 times the substrate thickness gives it.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="25"/>
        <source>W/h fuori dal campo di validità delle formule statiche (da 0.01 a 100).</source>
        <translation>W/h outside the validity range of the static formulas (0.01 to 100).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="26"/>
        <source>Fuori dal campo di validità della dispersione (W/h da 0.1 a 100, er fino a 20, h/lambda0 fino a 0.13).</source>
        <translation>Outside the validity range of the dispersion model (W/h 0.1 to 100, er up to 20, h/lambda0 up to 0.13).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="29"/>
        <source>Pista più stretta di 0.1 mm: troppo sottile per essere incisa.</source>
        <translation>Track narrower than 0.1 mm: too thin to be etched.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="30"/>
        <source>Pista più larga di un quarto della lunghezza d&apos;onda guidata: non si comporta più da linea.</source>
        <translation>Track wider than a quarter of the guided wavelength: it no longer behaves as a line.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="32"/>
        <source>La cifra di rumore richiesta è inferiore a NFmin del transistor con la reazione: nessun Γs la dà.</source>
        <translation>The requested noise figure is below NFmin of the transistor with its feedback: no Γs gives it.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="35"/>
        <source>Con Rn = 0 la cifra di rumore vale NFmin per ogni Γs: Γopt non esiste e non ci sono cerchi di rumore.</source>
        <translation>With Rn = 0 the noise figure is NFmin for every Γs: Γopt does not exist and there are no noise circles.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="38"/>
        <source>I dati di rumore non danno NFmin, Γopt e Rn del transistor con la reazione: non descrivono un dispositivo reale.</source>
        <translation>The noise data do not give NFmin, Γopt and Rn of the transistor with its feedback: they describe no real device.</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="41"/>
        <source>Γs deve stare dentro la carta di Smith (|Γs| &lt; 1).</source>
        <translation>Γs must lie inside the Smith chart (|Γs| &lt; 1).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="42"/>
        <source>Progetto non accettato: può oscillare all&apos;ingresso e all&apos;uscita (|Γin| e |Γout| &gt; 0.95).</source>
        <translation>Design not accepted: it may oscillate at the input and at the output (|Γin| and |Γout| &gt; 0.95).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="44"/>
        <source>Progetto non accettato: può oscillare all&apos;ingresso (|Γin| &gt; 0.95).</source>
        <translation>Design not accepted: it may oscillate at the input (|Γin| &gt; 0.95).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="45"/>
        <source>Progetto non accettato: può oscillare all&apos;uscita (|Γout| &gt; 0.95).</source>
        <translation>Design not accepted: it may oscillate at the output (|Γout| &gt; 0.95).</translation>
    </message>
    <message>
        <location filename="../../report/EngineTexts.cpp" line="46"/>
        <source>Nessun Γs sul cerchio della cifra di rumore richiesta è accettabile. </source>
        <translation>No Γs on the circle of the requested noise figure is acceptable. </translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../../report/Report.cpp" line="181"/>
        <source>Dati d&apos;ingresso</source>
        <translation>Input data</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="185"/>
        <source>File Touchstone</source>
        <translation>Touchstone file</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="187"/>
        <source>Frequenza letta</source>
        <translation>Frequency read</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="191"/>
        <source>modulo %1</source>
        <translation>magnitude %1</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="192"/>
        <source>fase %1</source>
        <translation>phase %1</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="197"/>
        <source>Frequenza</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="199"/>
        <location filename="../../report/Report.cpp" line="588"/>
        <source>Reazione</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="200"/>
        <source>nessuna reazione</source>
        <translation>no feedback</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="203"/>
        <source>kv trasformatori</source>
        <translation>kv transformers</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="208"/>
        <source>Adattamento coniugato simultaneo</source>
        <translation>Simultaneous conjugate match</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="212"/>
        <source> (con la reazione)</source>
        <translation> (with the feedback)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="226"/>
        <source>Reti di adattamento</source>
        <translation>Matching networks</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="230"/>
        <source>Ls in (stub d&apos;ingresso)</source>
        <translation>Ls in (input stub)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="231"/>
        <source>Ls out (stub d&apos;uscita)</source>
        <translation>Ls out (output stub)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="232"/>
        <source>lambda / 4 (trasformatori)</source>
        <translation>lambda / 4 (transformers)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="239"/>
        <source>infinito</source>
        <translation>infinite</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="245"/>
        <source>Verifica</source>
        <translation>Verification</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="248"/>
        <source>Zitot (vista dal generatore)</source>
        <translation>Zitot (seen from the generator)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="249"/>
        <source>Zotot (vista dal carico)</source>
        <translation>Zotot (seen from the load)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="259"/>
        <source>, senza retroazione</source>
        <translation>, without feedback</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="265"/>
        <source>μ (carico)</source>
        <translation>μ (load)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="266"/>
        <source>μ′ (sorgente)</source>
        <translation>μ′ (source)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="269"/>
        <source>U (unilateralità)</source>
        <translation>U (unilaterality)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="272"/>
        <source>senza retroazione</source>
        <translation>without feedback</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="274"/>
        <source>con %1</source>
        <translation>with %1</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="283"/>
        <source>Senza retroazione: </source>
        <translation>Without feedback: </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="286"/>
        <source>Con retroazione: </source>
        <translation>With feedback: </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="289"/>
        <source>Con retroazione: il transistore con questa retroazione non ha parametri S</source>
        <translation>With feedback: the transistor with this feedback has no S-parameters</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="299"/>
        <source>Stabilità e guadagno a f0</source>
        <translation>Stability and gain at f0</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="311"/>
        <source>non definita</source>
        <translation>not defined</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="321"/>
        <source>Da %1 a %2 MHz, %3 punti; riferimenti RE = %4 ohm, RL = %5 ohm; </source>
        <translation>From %1 to %2 MHz, %3 points; references RE = %4 ohm, RL = %5 ohm; </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="326"/>
        <source> (quelli di f0, a ogni frequenza)</source>
        <translation> (those at f0, at every frequency)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="327"/>
        <source>S del transistor dal file, interpolati tra i suoi punti</source>
        <translation>transistor S from the file, interpolated between its points</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="330"/>
        <source>GT a f0</source>
        <translation>GT at f0</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="331"/>
        <source>Banda a -1 dB</source>
        <translation>-1 dB band</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="332"/>
        <source>Banda a -3 dB</source>
        <translation>-3 dB band</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="333"/>
        <source>Ondulazione nella banda a -3 dB</source>
        <translation>Ripple in the -3 dB band</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="334"/>
        <source>Piattezza di GT su tutta la banda calcolata</source>
        <translation>GT flatness over the whole computed band</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="336"/>
        <source>RL d&apos;ingresso &gt; 10 dB</source>
        <translation>Input RL &gt; 10 dB</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="337"/>
        <source>RL d&apos;uscita &gt; 10 dB</source>
        <translation>Output RL &gt; 10 dB</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="341"/>
        <source>ingresso da %1 a %2 MHz</source>
        <translation>input from %1 to %2 MHz</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="342"/>
        <source>uscita da %1 a %2 MHz</source>
        <translation>output from %1 to %2 MHz</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="347"/>
        <source>Può oscillare (|Γin| o |Γout| ≥ 1): </source>
        <translation>May oscillate (|Γin| or |Γout| ≥ 1): </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="351"/>
        <source>Risposta in frequenza</source>
        <translation>Frequency response</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="426"/>
        <source>Obiettivo</source>
        <translation>Goal</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="429"/>
        <source>NFmin (con la reazione)</source>
        <translation>NFmin (with the feedback)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="430"/>
        <source>Γopt (con la reazione)</source>
        <translation>Γopt (with the feedback)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="433"/>
        <source>Rn (con la reazione)</source>
        <translation>Rn (with the feedback)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="438"/>
        <source>NF del transistor a Γs</source>
        <translation>Transistor NF at Γs</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="442"/>
        <source>NF dell&apos;amplificatore a f0 (linee ideali)</source>
        <translation>Amplifier NF at f0 (ideal lines)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="444"/>
        <source>NF dell&apos;amplificatore a f0 (microstriscia)</source>
        <translation>Amplifier NF at f0 (microstrip)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="448"/>
        <source>NF dell&apos;amplificatore a f0 (parti acquistate)</source>
        <translation>Amplifier NF at f0 (bought parts)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="456"/>
        <source>Cerchi di NF costante (viola): </source>
        <translation>Constant-NF circles (purple): </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="463"/>
        <source>; cerchi di guadagno disponibile (verdi, tratteggiati): </source>
        <translation>; available-gain circles (green, dashed): </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="468"/>
        <source>Rumore</source>
        <translation>Noise</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="489"/>
        <source>senza reazione</source>
        <translation>without feedback</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="495"/>
        <source>,  kv trasformatori = </source>
        <translation>,  kv transformers = </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="498"/>
        <source>Schema d&apos;ingresso</source>
        <translation>Input diagram</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="499"/>
        <source>Schema delle reti di adattamento</source>
        <translation>Diagram of the matching networks</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="511"/>
        <source>Realizzazione in microstriscia</source>
        <translation>Microstrip realisation</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="513"/>
        <source>Scheda: εr = %1,  h = %2 mm,  t = %3 µm,  tan δ = %4,  σ = %5 S/m</source>
        <translation>Board: εr = %1,  h = %2 mm,  t = %3 µm,  tan δ = %4,  σ = %5 S/m</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="515"/>
        <source>Linea</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="517"/>
        <source>gradi</source>
        <translation>degrees</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="518"/>
        <source>perdita (dB)</source>
        <translation>loss (dB)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="536"/>
        <source>Le reti scelte non hanno linee: i loro componenti sono nel disegno.</source>
        <translation>The chosen networks have no lines: their parts are in the drawing.</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="550"/>
        <source>Disegno della scheda (linee in scala, componenti non in scala)</source>
        <translation>Board drawing (lines to scale, parts not to scale)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="551"/>
        <source>Disegno della scheda (in scala)</source>
        <translation>Board drawing (to scale)</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="559"/>
        <source>Reti con parti in commercio</source>
        <translation>Networks with stock parts</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="563"/>
        <source> - non realizzabile: </source>
        <translation> - cannot be realised: </translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="568"/>
        <source>Elemento</source>
        <translation>Element</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="568"/>
        <location filename="../../report/Report.cpp" line="601"/>
        <source>Rif.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="569"/>
        <source>Esatto</source>
        <translation>Exact</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="569"/>
        <source>Acquistato</source>
        <translation>Bought</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="570"/>
        <location filename="../../report/Report.cpp" line="603"/>
        <source>Scopo</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="601"/>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="602"/>
        <source>Serie</source>
        <translation>Series</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="602"/>
        <source>Tolleranza</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="608"/>
        <source>Distinta dei componenti</source>
        <translation>Bill of materials</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="652"/>
        <location filename="../../report/Report.cpp" line="665"/>
        <source>Adatta - relazione di progetto</source>
        <translation>Adatta - design report</translation>
    </message>
    <message>
        <location filename="../../report/Report.cpp" line="659"/>
        <location filename="../../report/Report.cpp" line="687"/>
        <source>Non riesco a scrivere la relazione in %1</source>
        <translation>Cannot write the report to %1</translation>
    </message>
</context>
<context>
    <name>adatta::ui::MicrostripWindow</name>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="64"/>
        <source>Realizzazione in microstriscia</source>
        <translation>Microstrip realisation</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="71"/>
        <source>Calcola</source>
        <translation>Compute</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="76"/>
        <source>&lt;b&gt;Scheda&lt;/b&gt; (rame, σ = %1)</source>
        <translation>&lt;b&gt;Board&lt;/b&gt; (copper, σ = %1)</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="90"/>
        <source>Linea</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="92"/>
        <source>gradi</source>
        <translation>degrees</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="92"/>
        <source>perdita (dB)</source>
        <translation>loss (dB)</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="170"/>
        <source>Prima completa il progetto delle reti di adattamento: qui si realizzano le sue linee e i suoi componenti.</source>
        <translation>First complete the design of the matching networks: its lines and parts are realised here.</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="181"/>
        <source>Linee non aggiornate. </source>
        <translation>Lines not up to date. </translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="195"/>
        <location filename="../../MicrostripWindow.cpp" line="237"/>
        <source>Nessun avviso.</source>
        <translation>No warnings.</translation>
    </message>
    <message>
        <location filename="../../MicrostripWindow.cpp" line="229"/>
        <source>Le reti scelte non hanno linee: i loro componenti sono nel disegno.</source>
        <translation>The chosen networks have no lines: their parts are in the drawing.</translation>
    </message>
</context>
<context>
    <name>adatta::ui::NetworksWindow</name>
    <message>
        <location filename="../../NetworksWindow.cpp" line="97"/>
        <source>obiettivo</source>
        <translation>target</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="100"/>
        <source>con parti acquistate</source>
        <translation>with bought parts</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="108"/>
        <source>Reti non aggiornate: i dati sono cambiati, ripeti il progetto.</source>
        <translation>Networks not up to date: the data have changed, repeat the design.</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="112"/>
        <location filename="../../NetworksWindow.cpp" line="113"/>
        <source>ideale</source>
        <translation>ideal</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <source>Rete</source>
        <translation>Network</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <source>Elemento</source>
        <translation>Element</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <location filename="../../NetworksWindow.cpp" line="120"/>
        <source>Rif.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <source>Esatto</source>
        <translation>Exact</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <source>Acquistato</source>
        <translation>Bought</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="117"/>
        <location filename="../../NetworksWindow.cpp" line="120"/>
        <source>Scopo</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="120"/>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="120"/>
        <source>Serie</source>
        <translation>Series</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="120"/>
        <source>Tolleranza</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="121"/>
        <source>Salva distinta…</source>
        <translation>Save BOM…</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="125"/>
        <source>Reti di adattamento</source>
        <translation>Matching networks</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="146"/>
        <source>Ingresso</source>
        <translation>Input</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="148"/>
        <source>Valori</source>
        <translation>Values</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="150"/>
        <location filename="../../NetworksWindow.cpp" line="241"/>
        <source>Q induttori</source>
        <translation>Inductor Q</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="152"/>
        <source>Uscita</source>
        <translation>Output</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="154"/>
        <source>Q caricato (Pi, T)</source>
        <translation>Loaded Q (Pi, T)</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="156"/>
        <location filename="../../NetworksWindow.cpp" line="246"/>
        <source>Q condensatori</source>
        <translation>Capacitor Q</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="167"/>
        <source>&lt;b&gt;Distinta dei componenti&lt;/b&gt;</source>
        <translation>&lt;b&gt;Bill of materials&lt;/b&gt;</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="176"/>
        <source>Rete d&apos;ingresso, da RE</source>
        <translation>Input network, from RE</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="178"/>
        <source>Rete d&apos;uscita, da RL</source>
        <translation>Output network, from RL</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="252"/>
        <source>Q caricato</source>
        <translation>Loaded Q</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="258"/>
        <source>%1: serve un numero maggiore di zero (vuoto: parti ideali per i Q delle parti).</source>
        <translation>%1: a number greater than zero is needed (empty: ideal parts for the parts&apos; Q).</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="272"/>
        <source>Prima completa il progetto: qui si realizzano le sue reti di adattamento con parti in commercio.</source>
        <translation>First complete the design: its matching networks are realised here with stock parts.</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="296"/>
        <source>Reti realizzabili, senza percorsi in continua verso massa o verso generatore e carico.</source>
        <translation>Networks can be built, with no DC path to ground or to the generator and the load.</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="330"/>
        <source>ingresso</source>
        <translation>input</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="330"/>
        <source>uscita</source>
        <translation>output</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="334"/>
        <source>non realizzabile: </source>
        <translation>cannot be realised: </translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="343"/>
        <source>reazione</source>
        <translation>feedback</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="360"/>
        <source>Salva distinta dei componenti</source>
        <translation>Save the bill of materials</translation>
    </message>
    <message>
        <location filename="../../NetworksWindow.cpp" line="360"/>
        <source>Distinta CSV (*.csv)</source>
        <translation>Bill of materials CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::NoiseWindow</name>
    <message>
        <location filename="../../NoiseWindow.cpp" line="85"/>
        <source>Progetta</source>
        <translation>Design</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="87"/>
        <source>Progetto a basso rumore</source>
        <translation>Low-noise design</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="103"/>
        <source>Obiettivo</source>
        <translation>Goal</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="105"/>
        <source>massimo guadagno</source>
        <translation>maximum gain</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="105"/>
        <source>minimo rumore</source>
        <translation>minimum noise</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="106"/>
        <source>NF obiettivo</source>
        <translation>target NF</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="106"/>
        <source>Γs scelto</source>
        <translation>chosen Γs</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="122"/>
        <source>Cursore Γs (clic o trascina sulla carta)</source>
        <translation>Γs cursor (click or drag on the chart)</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="125"/>
        <source>ROS ingresso</source>
        <translation>Input VSWR</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="125"/>
        <source>ROS uscita</source>
        <translation>Output VSWR</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="135"/>
        <source>Rumore del transistor</source>
        <translation>Transistor noise</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="137"/>
        <location filename="../../NoiseWindow.cpp" line="139"/>
        <source>dal file</source>
        <translation>from the file</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="138"/>
        <source>modulo:fase, dal file</source>
        <translation>magnitude:phase, from the file</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="167"/>
        <source>clic o trascina: Γs, tasto destro trascinato: sposta, rotella: zoom, doppio clic: vista intera</source>
        <translation>click or drag: Γs, right-button drag: pan, wheel: zoom, double-click: whole view</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="245"/>
        <source> Si usano i dati del file.</source>
        <translation> The file&apos;s data are used.</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="249"/>
        <source>Scritti: valgono a ogni frequenza, al posto del file.</source>
        <translation>Typed: they hold at every frequency, in place of the file.</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="250"/>
        <source>Vuoti: si usa il blocco di rumore del file del transistor.</source>
        <translation>Empty: the noise block of the transistor file is used.</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="272"/>
        <source>f0 = %1, Ro = %2; rumore %3</source>
        <translation>f0 = %1, Ro = %2; noise %3</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="274"/>
        <source>scritto</source>
        <translation>typed</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="274"/>
        <source>dal file del transistor</source>
        <translation>from the transistor file</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="276"/>
        <source>Con la reazione: NFmin = %1, Γopt = %2, Rn = %3</source>
        <translation>With the feedback: NFmin = %1, Γopt = %2, Rn = %3</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="348"/>
        <source>Stabile: |Γout(Γs)| e |Γin(ΓL)| non superano 0.95.</source>
        <translation>Stable: |Γout(Γs)| and |Γin(ΓL)| do not exceed 0.95.</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="362"/>
        <source>stabilità sorgente (Γs)</source>
        <translation>source stability (Γs)</translation>
    </message>
    <message>
        <location filename="../../NoiseWindow.cpp" line="363"/>
        <source>stabilità carico (ΓL)</source>
        <translation>load stability (ΓL)</translation>
    </message>
</context>
</TS>
