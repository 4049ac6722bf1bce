<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>AnalysisMenu</name>
    <message>
        <source>&amp;Stabilità e guadagno</source>
        <translation>&amp;Stability and gain</translation>
    </message>
    <message>
        <source>&amp;Risposta in frequenza</source>
        <translation>Frequency &amp;response</translation>
    </message>
    <message>
        <source>Realizzazione in &amp;microstriscia</source>
        <translation>&amp;Microstrip realisation</translation>
    </message>
    <message>
        <source>Reti di &amp;adattamento</source>
        <translation>Matching &amp;networks</translation>
    </message>
    <message>
        <source>Progetto a basso &amp;rumore</source>
        <translation>&amp;Low-noise design</translation>
    </message>
    <message>
        <source>Le finestre di analisi non sono disponibili.</source>
        <translation>The analysis windows are not available.</translation>
    </message>
    <message>
        <source>Le finestre di analisi non sono disponibili: manca il file %1 (cercato in %2).</source>
        <translation>The analysis windows are not available: the file %1 is missing (looked for in %2).</translation>
    </message>
    <message>
        <source>Le finestre di analisi non sono disponibili: %1</source>
        <translation>The analysis windows are not available: %1</translation>
    </message>
    <message>
        <source>Le finestre di analisi non sono disponibili: manca %1.</source>
        <translation>The analysis windows are not available: %1 is missing.</translation>
    </message>
</context>
<context>
    <name>BoardDrawing</name>
    <message>
        <source>ingresso</source>
        <translation>input</translation>
    </message>
    <message>
        <source>uscita</source>
        <translation>output</translation>
    </message>
    <message>
        <source>Non disegnato (non realizzabile): </source>
        <translation>Not drawn (cannot be realised): </translation>
    </message>
</context>
<context>
    <name>ExportFiles</name>
    <message>
        <source>La netlist non è stata scritta: %1</source>
        <translation>The netlist was not written: %1</translation>
    </message>
    <message>
        <source>Non riesco a scrivere la netlist in %1</source>
        <translation>Cannot write the netlist to %1</translation>
    </message>
    <message>
        <source>Prima completa il progetto delle reti di adattamento.</source>
        <translation>First complete the design of the matching networks.</translation>
    </message>
    <message>
        <source>Esporta netlist SPICE</source>
        <translation>Export SPICE netlist</translation>
    </message>
    <message>
        <source>Netlist SPICE (*.cir *.sp)</source>
        <translation>SPICE netlist (*.cir *.sp)</translation>
    </message>
    <message>
        <source>Esporta relazione PDF</source>
        <translation>Export PDF report</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Non salvare</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>InputWindow</name>
    <message>
        <source>Adattamento BJT rappresentato con parametri S</source>
        <translation>BJT matching with S-parameters</translation>
    </message>
    <message>
        <source>Progetti di Adatta (*.adatta)</source>
        <translation>Adatta designs (*.adatta)</translation>
    </message>
    <message>
        <source>Parametri S Touchstone (*.s2p *.S2P *.ts *.TS);;Tutti i file (*)</source>
        <translation>Touchstone S-parameters (*.s2p *.S2P *.ts *.TS);;All files (*)</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Dati d&apos;ingresso</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>File Touchstone</source>
        <translation>Touchstone file</translation>
    </message>
    <message>
        <source>Frequenza letta</source>
        <translation>Frequency read</translation>
    </message>
    <message>
        <source>modulo %1</source>
        <translation>magnitude %1</translation>
    </message>
    <message>
        <source>fase %1</source>
        <translation>phase %1</translation>
    </message>
    <message>
        <source>Frequenza</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Reazione</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>nessuna reazione</source>
        <translation>no feedback</translation>
    </message>
    <message>
        <source>kv trasformatori</source>
        <translation>kv transformers</translation>
    </message>
    <message>
        <source>Adattamento coniugato simultaneo</source>
        <translation>Simultaneous conjugate match</translation>
    </message>
    <message>
        <source> (con la reazione)</source>
        <translation> (with the feedback)</translation>
    </message>
    <message>
        <source>Reti di adattamento</source>
        <translation>Matching networks</translation>
    </message>
    <message>
        <source>Ls in (stub d&apos;ingresso)</source>
        <translation>Ls in (input stub)</translation>
    </message>
    <message>
        <source>Ls out (stub d&apos;uscita)</source>
        <translation>Ls out (output stub)</translation>
    </message>
    <message>
        <source>lambda / 4 (trasformatori)</source>
        <translation>lambda / 4 (transformers)</translation>
    </message>
    <message>
        <source>infinito</source>
        <translation>infinite</translation>
    </message>
    <message>
        <source>Verifica</source>
        <translation>Verification</translation>
    </message>
    <message>
        <source>Zitot (vista dal generatore)</source>
        <translation>Zitot (seen from the generator)</translation>
    </message>
    <message>
        <source>Zotot (vista dal carico)</source>
        <translation>Zotot (seen from the load)</translation>
    </message>
    <message>
        <source>, senza retroazione</source>
        <translation>, without feedback</translation>
    </message>
    <message>
        <source>μ (carico)</source>
        <translation>μ (load)</translation>
    </message>
    <message>
        <source>μ′ (sorgente)</source>
        <translation>μ′ (source)</translation>
    </message>
    <message>
        <source>U (unilateralità)</source>
        <translation>U (unilaterality)</translation>
    </message>
    <message>
        <source>senza retroazione</source>
        <translation>without feedback</translation>
    </message>
    <message>
        <source>con %1</source>
        <translation>with %1</translation>
    </message>
    <message>
        <source>Senza retroazione: </source>
        <translation>Without feedback: </translation>
    </message>
    <message>
        <source>Con retroazione: </source>
        <translation>With feedback: </translation>
    </message>
    <message>
        <source>Con retroazione: il transistore con questa retroazione non ha parametri S</source>
        <translation>With feedback: the transistor with this feedback has no S-parameters</translation>
    </message>
    <message>
        <source>Stabilità e guadagno a f0</source>
        <translation>Stability and gain at f0</translation>
    </message>
    <message>
        <source>non definita</source>
        <translation>not defined</translation>
    </message>
    <message>
        <source>Da %1 a %2 MHz, %3 punti; riferimenti RE = %4 ohm, RL = %5 ohm; </source>
        <translation>From %1 to %2 MHz, %3 points; references RE = %4 ohm, RL = %5 ohm; </translation>
    </message>
    <message>
        <source> (quelli di f0, a ogni frequenza)</source>
        <translation> (those at f0, at every frequency)</translation>
    </message>
    <message>
        <source>S del transistor dal file, interpolati tra i suoi punti</source>
        <translation>transistor S from the file, interpolated between its points</translation>
    </message>
    <message>
        <source>GT a f0</source>
        <translation>GT at f0</translation>
    </message>
    <message>
        <source>Banda a -1 dB</source>
        <translation>-1 dB band</translation>
    </message>
    <message>
        <source>Banda a -3 dB</source>
        <translation>-3 dB band</translation>
    </message>
    <message>
        <source>Ondulazione nella banda a -3 dB</source>
        <translation>Ripple in the -3 dB band</translation>
    </message>
    <message>
        <source>Piattezza di GT su tutta la banda calcolata</source>
        <translation>GT flatness over the whole computed band</translation>
    </message>
    <message>
        <source>RL d&apos;ingresso &gt; 10 dB</source>
        <translation>Input RL &gt; 10 dB</translation>
    </message>
    <message>
        <source>RL d&apos;uscita &gt; 10 dB</source>
        <translation>Output RL &gt; 10 dB</translation>
    </message>
    <message>
        <source>ingresso da %1 a %2 MHz</source>
        <translation>input from %1 to %2 MHz</translation>
    </message>
    <message>
        <source>uscita da %1 a %2 MHz</source>
        <translation>output from %1 to %2 MHz</translation>
    </message>
    <message>
        <source>Può oscillare (|Γin| o |Γout| ≥ 1): </source>
        <translation>May oscillate (|Γin| or |Γout| ≥ 1): </translation>
    </message>
    <message>
        <source>Risposta in frequenza</source>
        <translation>Frequency response</translation>
    </message>
    <message>
        <source>Obiettivo</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>NFmin (con la reazione)</source>
        <translation>NFmin (with the feedback)</translation>
    </message>
    <message>
        <source>Γopt (con la reazione)</source>
        <translation>Γopt (with the feedback)</translation>
    </message>
    <message>
        <source>Rn (con la reazione)</source>
        <translation>Rn (with the feedback)</translation>
    </message>
    <message>
        <source>NF del transistor a Γs</source>
        <translation>Transistor NF at Γs</translation>
    </message>
    <message>
        <source>NF dell&apos;amplificatore a f0 (linee ideali)</source>
        <translation>Amplifier NF at f0 (ideal lines)</translation>
    </message>
    <message>
        <source>NF dell&apos;amplificatore a f0 (microstriscia)</source>
        <translation>Amplifier NF at f0 (microstrip)</translation>
    </message>
    <message>
        <source>NF dell&apos;amplificatore a f0 (parti acquistate)</source>
        <translation>Amplifier NF at f0 (bought parts)</translation>
    </message>
    <message>
        <source>Cerchi di NF costante (viola): </source>
        <translation>Constant-NF circles (purple): </translation>
    </message>
    <message>
        <source>; cerchi di guadagno disponibile (verdi, tratteggiati): </source>
        <translation>; available-gain circles (green, dashed): </translation>
    </message>
    <message>
        <source>Rumore</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>senza reazione</source>
        <translation>without feedback</translation>
    </message>
    <message>
        <source>,  kv trasformatori = </source>
        <translation>,  kv transformers = </translation>
    </message>
    <message>
        <source>Schema d&apos;ingresso</source>
        <translation>Input diagram</translation>
    </message>
    <message>
        <source>Schema delle reti di adattamento</source>
        <translation>Diagram of the matching networks</translation>
    </message>
    <message>
        <source>Realizzazione in microstriscia</source>
        <translation>Microstrip realisation</translation>
    </message>
    <message>
        <source>Scheda: εr = %1,  h = %2 mm,  t = %3 µm,  tan δ = %4,  σ = %5 S/m</source>
        <translation>Board: εr = %1,  h = %2 mm,  t = %3 µm,  tan δ = %4,  σ = %5 S/m</translation>
    </message>
    <message>
        <source>Linea</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>gradi</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>perdita (dB)</source>
        <translation>loss (dB)</translation>
    </message>
    <message>
        <source>Le reti scelte non hanno linee: i loro componenti sono nel disegno.</source>
        <translation>The chosen networks have no lines: their parts are in the drawing.</translation>
    </message>
    <message>
        <source>Disegno della scheda (linee in scala, componenti non in scala)</source>
        <translation>Board drawing (lines to scale, parts not to scale)</translation>
    </message>
    <message>
        <source>Disegno della scheda (in scala)</source>
        <translation>Board drawing (to scale)</translation>
    </message>
    <message>
        <source>Reti con parti in commercio</source>
        <translation>Networks with stock parts</translation>
    </message>
    <message>
        <source> - non realizzabile: </source>
        <translation> - cannot be realised: </translation>
    </message>
    <message>
        <source>Elemento</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Rif.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>Esatto</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>Acquistato</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Scopo</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Serie</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Tolleranza</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Distinta dei componenti</source>
        <translation>Bill of materials</translation>
    </message>
    <message>
        <source>Adatta - relazione di progetto</source>
        <translation>Adatta - design report</translation>
    </message>
    <message>
        <source>Non riesco a scrivere la relazione in %1</source>
        <translation>Cannot write the report to %1</translation>
    </message>
</context>
<context>
    <name>ResponseWindow</name>
    <message>
        <source>Porta il puntatore su un grafico per leggerne i valori.</source>
        <translation>Move the pointer over a chart to read its values.</translation>
    </message>
    <message>
        <source>rumore del transistor costante</source>
        <translation>transistor noise held constant</translation>
    </message>
    <message>
        <source>Microstriscia su εr %1, h %2 mm, t %3 µm, tanδ %4</source>
        <translation>Microstrip on εr %1, h %2 mm, t %3 µm, tanδ %4</translation>
    </message>
    <message>
        <source>non definita</source>
        <translation>not defined</translation>
    </message>
    <message>
        <source>|Γin| ≥ 1 (ingresso può oscillare)</source>
        <translation>|Γin| ≥ 1 (input may oscillate)</translation>
    </message>
    <message>
        <source>|Γout| ≥ 1 (uscita può oscillare)</source>
        <translation>|Γout| ≥ 1 (output may oscillate)</translation>
    </message>
    <message>
        <source>%1 da %2 a %3 MHz</source>
        <translation>%1 from %2 to %3 MHz</translation>
    </message>
    <message>
        <source>ingresso</source>
        <translation>input</translation>
    </message>
    <message>
        <source>uscita</source>
        <translation>output</translation>
    </message>
    <message>
        <source>Può oscillare (|Γin| o |Γout| ≥ 1): </source>
        <translation>May oscillate (|Γin| or |Γout| ≥ 1): </translation>
    </message>
</context>
<context>
    <name>StabilityWindow</name>
    <message>
        <source>μ (carico)</source>
        <translation>μ (load)</translation>
    </message>
    <message>
        <source>μ′ (sorgente)</source>
        <translation>μ′ (source)</translation>
    </message>
    <message>
        <source>MAG (lineare)</source>
        <translation>MAG (linear)</translation>
    </message>
    <message>
        <source>MSG (lineare)</source>
        <translation>MSG (linear)</translation>
    </message>
    <message>
        <source>U (unilateralità)</source>
        <translation>U (unilaterality)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::Form1</name>
    <message>
        <source>Adattamento BJT rappresentato con parametri S</source>
        <translation>BJT matching with S-parameters</translation>
    </message>
    <message>
        <source>Modulo</source>
        <translation>Magnitude</translation>
    </message>
    <message>
        <source>Fase [°]</source>
        <translation>Phase [°]</translation>
    </message>
    <message>
        <source>Ro = 50 ohm (resistenza di riferimento caratteristica per i parametri S)</source>
        <translation>Ro = 50 ohm (characteristic reference resistance of the S-parameters)</translation>
    </message>
    <message>
        <source>Trova gli stub e i trasformatori di adattamento in lambda / 4</source>
        <translation>Find the matching stubs and lambda / 4 transformers</translation>
    </message>
    <message>
        <source>Valori di |Sij| di prova</source>
        <translation>Test values of |Sij|</translation>
    </message>
    <message>
        <source>Yf = 0 ; non esiste</source>
        <translation>Yf = 0 ; none</translation>
    </message>
</context>
<context>
    <name>adatta::ui::Form2</name>
    <message>
        <source>Trasformatori d&apos;impedenza e Stub</source>
        <translation>Impedance transformers and stubs</translation>
    </message>
    <message>
        <source>Calcola trasformatori di adattamento, stub e verifica</source>
        <translation>Compute matching transformers, stubs and check</translation>
    </message>
    <message>
        <source>Mostra i risultati della verifica</source>
        <translation>Show the results of the check</translation>
    </message>
    <message>
        <source>Verifica:  (tutte le impedenze in ohm)</source>
        <translation>Check:  (all impedances in ohm)</translation>
    </message>
    <message>
        <source>Zos = impedenza caratteristica stub</source>
        <translation>Zos = stub characteristic impedance</translation>
    </message>
    <message>
        <source>kva = fattore di velocità nei trasformatori di adattamento </source>
        <translation>kva = velocity factor in the matching transformers </translation>
    </message>
    <message>
        <source>kvs = fattore di velocità negli stub</source>
        <translation>kvs = velocity factor in the stubs</translation>
    </message>
    <message>
        <source>Zoin = Impedenza caratteristica del trasformatore lamba / 4 in ingresso</source>
        <translation>Zoin = characteristic impedance of the input lambda / 4 transformer</translation>
    </message>
    <message>
        <source>Zoout=impedenza caratteristica del trasformatore lambda / 4 in uscita</source>
        <translation>Zoout = characteristic impedance of the output lambda / 4 transformer</translation>
    </message>
    <message>
        <source> kv = velocità dell&apos;onda nel dielettrico / velocità della luce. Velocità luce = 3 x 10^8 m/s</source>
        <translation> kv = wave velocity in the dielectric / speed of light. Speed of light = 3 x 10^8 m/s</translation>
    </message>
</context>
<context>
    <name>adatta::ui::ImportDialog</name>
    <message>
        <source>Importa parametri S (Touchstone)</source>
        <translation>Import S-parameters (Touchstone)</translation>
    </message>
    <message>
        <source>%1: Touchstone %2, %3 punti</source>
        <translation>%1: Touchstone %2, %3 points</translation>
    </message>
    <message>
        <source>, %1 punti di rumore</source>
        <translation>, %1 noise points</translation>
    </message>
    <message>
        <source>, riferimento %1 ohm</source>
        <translation>, reference %1 ohm</translation>
    </message>
    <message>
        <source>, riferimenti %1 e %2 ohm (riportati a 50 ohm)</source>
        <translation>, references %1 and %2 ohm (converted to 50 ohm)</translation>
    </message>
    <message>
        <source>Frequenza da importare [MHz]:</source>
        <translation>Frequency to import [MHz]:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Scrivi una frequenza da %1 a %2 MHz.</source>
        <translation>Enter a frequency from %1 to %2 MHz.</translation>
    </message>
    <message>
        <source>Valori interpolati tra i due punti più vicini.</source>
        <translation>Values interpolated between the two nearest points.</translation>
    </message>
    <message>
        <source>Punto del file.</source>
        <translation>A point of the file.</translation>
    </message>
    <message>
        <source>Nessun dato di rumore a questa frequenza.</source>
        <translation>No noise data at this frequency.</translation>
    </message>
</context>
<context>
    <name>adatta::ui::InputWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nuovo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Apri progetto…</source>
        <translation>&amp;Open design…</translation>
    </message>
    <message>
        <source>&amp;Salva progetto</source>
        <translation>&amp;Save design</translation>
    </message>
    <message>
        <source>Salva progetto con &amp;nome…</source>
        <translation>Save design &amp;as…</translation>
    </message>
    <message>
        <source>File &amp;recenti</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>&amp;Importa parametri S (Touchstone)…</source>
        <translation>&amp;Import S-parameters (Touchstone)…</translation>
    </message>
    <message>
        <source>Esporta netlist &amp;SPICE…</source>
        <translation>Export &amp;SPICE netlist…</translation>
    </message>
    <message>
        <source>Esporta relazione &amp;PDF…</source>
        <translation>Export &amp;PDF report…</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>A&amp;nalisi</source>
        <translation>A&amp;nalysis</translation>
    </message>
    <message>
        <source>A&amp;iuto</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Informazioni su Adatta</source>
        <translation>&amp;About Adatta</translation>
    </message>
    <message>
        <source>Adattamento coniugato di un BJT con stub e trasformatori in lambda/4.</source>
        <translation>Conjugate matching of a BJT with stubs and lambda/4 transformers.</translation>
    </message>
    <message>
        <source>Senza titolo</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Salvare le modifiche a %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>Apri progetto</source>
        <translation>Open design</translation>
    </message>
    <message>
        <source>progetto.adatta</source>
        <translation>design.adatta</translation>
    </message>
    <message>
        <source>Salva progetto con nome</source>
        <translation>Save design as</translation>
    </message>
    <message>
        <source>Importa parametri S (Touchstone)</source>
        <translation>Import S-parameters (Touchstone)</translation>
    </message>
    <message>
        <source>(nessuno)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::MicrostripWindow</name>
    <message>
        <source>Realizzazione in microstriscia</source>
        <translation>Microstrip realisation</translation>
    </message>
    <message>
        <source>Calcola</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>&lt;b&gt;Scheda&lt;/b&gt; (rame, σ = %1)</source>
        <translation>&lt;b&gt;Board&lt;/b&gt; (copper, σ = %1)</translation>
    </message>
    <message>
        <source>Linea</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>gradi</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>perdita (dB)</source>
        <translation>loss (dB)</translation>
    </message>
    <message>
        <source>Prima completa il progetto delle reti di adattamento: qui si realizzano le sue linee e i suoi componenti.</source>
        <translation>First complete the design of the matching networks: its lines and parts are realised here.</translation>
    </message>
    <message>
        <source>Linee non aggiornate. </source>
        <translation>Lines not up to date. </translation>
    </message>
    <message>
        <source>Nessun avviso.</source>
        <translation>No warnings.</translation>
    </message>
    <message>
        <source>Le reti scelte non hanno linee: i loro componenti sono nel disegno.</source>
        <translation>The chosen networks have no lines: their parts are in the drawing.</translation>
    </message>
</context>
<context>
    <name>adatta::ui::NetworksWindow</name>
    <message>
        <source>obiettivo</source>
        <translation>target</translation>
    </message>
    <message>
        <source>con parti acquistate</source>
        <translation>with bought parts</translation>
    </message>
    <message>
        <source>Reti non aggiornate: i dati sono cambiati, ripeti il progetto.</source>
        <translation>Networks not up to date: the data have changed, repeat the design.</translation>
    </message>
    <message>
        <source>ideale</source>
        <translation>ideal</translation>
    </message>
    <message>
        <source>Rete</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Elemento</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Rif.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>Esatto</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>Acquistato</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Scopo</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Serie</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Tolleranza</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Salva distinta…</source>
        <translation>Save BOM…</translation>
    </message>
    <message>
        <source>Reti di adattamento</source>
        <translation>Matching networks</translation>
    </message>
    <message>
        <source>Ingresso</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Valori</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Q induttori</source>
        <translation>Inductor Q</translation>
    </message>
    <message>
        <source>Uscita</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Q caricato (Pi, T)</source>
        <translation>Loaded Q (Pi, T)</translation>
    </message>
    <message>
        <source>Q condensatori</source>
        <translation>Capacitor Q</translation>
    </message>
    <message>
        <source>&lt;b&gt;Distinta dei componenti&lt;/b&gt;</source>
        <translation>&lt;b&gt;Bill of materials&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Rete d&apos;ingresso, da RE</source>
        <translation>Input network, from RE</translation>
    </message>
    <message>
        <source>Rete d&apos;uscita, da RL</source>
        <translation>Output network, from RL</translation>
    </message>
    <message>
        <source>Q caricato</source>
        <translation>Loaded Q</translation>
    </message>
    <message>
        <source>%1: serve un numero maggiore di zero (vuoto: parti ideali per i Q delle parti).</source>
        <translation>%1: a number greater than zero is needed (empty: ideal parts for the parts&apos; Q).</translation>
    </message>
    <message>
        <source>Prima completa il progetto: qui si realizzano le sue reti di adattamento con parti in commercio.</source>
        <translation>First complete the design: its matching networks are realised here with stock parts.</translation>
    </message>
    <message>
        <source>Reti realizzabili, senza percorsi in continua verso massa o verso generatore e carico.</source>
        <translation>Networks can be built, with no DC path to ground or to the generator and the load.</translation>
    </message>
    <message>
        <source>ingresso</source>
        <translation>input</translation>
    </message>
    <message>
        <source>uscita</source>
        <translation>output</translation>
    </message>
    <message>
        <source>non realizzabile: </source>
        <translation>cannot be realised: </translation>
    </message>
    <message>
        <source>reazione</source>
        <translation>feedback</translation>
    </message>
    <message>
        <source>Salva distinta dei componenti</source>
        <translation>Save the bill of materials</translation>
    </message>
    <message>
        <source>Distinta CSV (*.csv)</source>
        <translation>Bill of materials CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::NoiseWindow</name>
    <message>
        <source>Progetta</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Progetto a basso rumore</source>
        <translation>Low-noise design</translation>
    </message>
    <message>
        <source>Obiettivo</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>massimo guadagno</source>
        <translation>maximum gain</translation>
    </message>
    <message>
        <source>minimo rumore</source>
        <translation>minimum noise</translation>
    </message>
    <message>
        <source>NF obiettivo</source>
        <translation>target NF</translation>
    </message>
    <message>
        <source>Γs scelto</source>
        <translation>chosen Γs</translation>
    </message>
    <message>
        <source>Cursore Γs (clic o trascina sulla carta)</source>
        <translation>Γs cursor (click or drag on the chart)</translation>
    </message>
    <message>
        <source>ROS ingresso</source>
        <translation>Input VSWR</translation>
    </message>
    <message>
        <source>ROS uscita</source>
        <translation>Output VSWR</translation>
    </message>
    <message>
        <source>Rumore del transistor</source>
        <translation>Transistor noise</translation>
    </message>
    <message>
        <source>dal file</source>
        <translation>from the file</translation>
    </message>
    <message>
        <source>modulo:fase, dal file</source>
        <translation>magnitude:phase, from the file</translation>
    </message>
    <message>
        <source>clic o trascina: Γs, tasto destro trascinato: sposta, rotella: zoom, doppio clic: vista intera</source>
        <translation>click or drag: Γs, right-button drag: pan, wheel: zoom, double-click: whole view</translation>
    </message>
    <message>
        <source> Si usano i dati del file.</source>
        <translation> The file&apos;s data are used.</translation>
    </message>
    <message>
        <source>Scritti: valgono a ogni frequenza, al posto del file.</source>
        <translation>Typed: they hold at every frequency, in place of the file.</translation>
    </message>
    <message>
        <source>Vuoti: si usa il blocco di rumore del file del transistor.</source>
        <translation>Empty: the noise block of the transistor file is used.</translation>
    </message>
    <message>
        <source>f0 = %1, Ro = %2; rumore %3</source>
        <translation>f0 = %1, Ro = %2; noise %3</translation>
    </message>
    <message>
        <source>scritto</source>
        <translation>typed</translation>
    </message>
    <message>
        <source>dal file del transistor</source>
        <translation>from the transistor file</translation>
    </message>
    <message>
        <source>Con la reazione: NFmin = %1, Γopt = %2, Rn = %3</source>
        <translation>With the feedback: NFmin = %1, Γopt = %2, Rn = %3</translation>
    </message>
    <message>
        <source>Stabile: |Γout(Γs)| e |Γin(ΓL)| non superano 0.95.</source>
        <translation>Stable: |Γout(Γs)| and |Γin(ΓL)| do not exceed 0.95.</translation>
    </message>
    <message>
        <source>stabilità sorgente (Γs)</source>
        <translation>source stability (Γs)</translation>
    </message>
    <message>
        <source>stabilità carico (ΓL)</source>
        <translation>load stability (ΓL)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::ResponseWindow</name>
    <message>
        <source>Risposta in frequenza</source>
        <translation>Frequency response</translation>
    </message>
    <message>
        <source>lineare</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>logaritmica</source>
        <translation>logarithmic</translation>
    </message>
    <message>
        <source>linee ideali</source>
        <translation>ideal lines</translation>
    </message>
    <message>
        <source>microstriscia sulla scheda</source>
        <translation>microstrip on the board</translation>
    </message>
    <message>
        <source>Linee ideali senza perdite con i fattori di velocità del progetto, oppure le quattro linee in microstriscia sulla scheda della finestra &quot;Realizzazione in microstriscia&quot;, con dispersione e perdite</source>
        <translation>Ideal lossless lines with the velocity factors of the design, or the four microstrip lines on the board of the &quot;Microstrip realisation&quot; window, with dispersion and losses</translation>
    </message>
    <message>
        <source>Calcola</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Zoom iniziale</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Da [MHz]</source>
        <translation>From [MHz]</translation>
    </message>
    <message>
        <source>a [MHz]</source>
        <translation>to [MHz]</translation>
    </message>
    <message>
        <source>Punti</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Scala</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Linee</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Guadagno e adattamento</source>
        <translation>Gain and match</translation>
    </message>
    <message>
        <source>Stabilità (K, μ)</source>
        <translation>Stability (K, μ)</translation>
    </message>
    <message>
        <source>Carta di Smith</source>
        <translation>Smith chart</translation>
    </message>
    <message>
        <source>Esporta S2P dell&apos;amplificatore…</source>
        <translation>Export amplifier S2P…</translation>
    </message>
    <message>
        <source>Esporta CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Salva grafico…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Nessun progetto completo: esegui il progetto e la verifica.</source>
        <translation>No complete design: run the design and the check.</translation>
    </message>
    <message>
        <source>GT(f0) = %1 dB    Banda −1 dB: %2    Banda −3 dB: %3    Ondulazione in banda −3 dB: %4 dB
RL ingresso &gt; 10 dB: %5    RL uscita &gt; 10 dB: %6    Piattezza di GT su tutta la banda calcolata: %7 dB</source>
        <translation>GT(f0) = %1 dB    −1 dB band: %2    −3 dB band: %3    Ripple in −3 dB band: %4 dB
Input RL &gt; 10 dB: %5    Output RL &gt; 10 dB: %6    GT flatness over the whole computed band: %7 dB</translation>
    </message>
    <message>
        <source>Guadagno di trasduzione e coefficienti di riflessione</source>
        <translation>Transducer gain and reflection coefficients</translation>
    </message>
    <message>
        <source>Stabilità dell&apos;amplificatore: K e μ, stabile dove μ &gt; 1</source>
        <translation>Amplifier stability: K and μ, stable where μ &gt; 1</translation>
    </message>
    <message>
        <source>μ (carico)</source>
        <translation>μ (load)</translation>
    </message>
    <message>
        <source>S11 a f0</source>
        <translation>S11 at f0</translation>
    </message>
    <message>
        <source>S22 a f0</source>
        <translation>S22 at f0</translation>
    </message>
    <message>
        <source>   GT = %1 dB   RL ingresso %2   RL uscita %3   K = %4   μ = %5</source>
        <translation>   GT = %1 dB   Input RL %2   Output RL %3   K = %4   μ = %5</translation>
    </message>
    <message>
        <source>Esporta CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>Esporta S2P dell&apos;amplificatore</source>
        <translation>Export amplifier S2P</translation>
    </message>
    <message>
        <source>Salva grafico</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png);;Disegno SVG (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
</context>
<context>
    <name>adatta::ui::StabilityWindow</name>
    <message>
        <source>Griglia delle ammettenze</source>
        <translation>Admittance grid</translation>
    </message>
    <message>
        <source>Stabilità e guadagno</source>
        <translation>Stability and gain</translation>
    </message>
    <message>
        <source>rotella: zoom, trascina: sposta, doppio clic: vista intera</source>
        <translation>wheel: zoom, drag: pan, double click: whole chart</translation>
    </message>
    <message>
        <source>, senza retroazione</source>
        <translation>, without feedback</translation>
    </message>
    <message>
        <source>Senza retroazione: </source>
        <translation>Without feedback: </translation>
    </message>
    <message>
        <source>Con retroazione: </source>
        <translation>With feedback: </translation>
    </message>
    <message>
        <source>Con retroazione: il transistore con questa retroazione non ha parametri S</source>
        <translation>With feedback: the transistor with this feedback has no S-parameters</translation>
    </message>
    <message>
        <source>Con retroazione: nessuna retroazione scelta</source>
        <translation>With feedback: no feedback chosen</translation>
    </message>
    <message>
        <source>Usa Rf = </source>
        <translation>Use Rf = </translation>
    </message>
    <message>
        <source>Nessuna Rf da usare</source>
        <translation>No Rf to use</translation>
    </message>
    <message>
        <source>Rumore: i parametri di rumore sono del transistore senza retroazione; con Rf cerchi e cifra di rumore non sono mostrati</source>
        <translation>Noise: the noise parameters are those of the transistor without feedback; with Rf the circles and noise figure are not shown</translation>
    </message>
    <message>
        <source>Rumore: NFmin = %1 dB; NF con la sorgente ΓMS = %2 dB</source>
        <translation>Noise: NFmin = %1 dB; NF with the source ΓMS = %2 dB</translation>
    </message>
    <message>
        <source>Banda del file: μ minimo %1 a %2; </source>
        <translation>Band of the file: minimum μ %1 at %2; </translation>
    </message>
    <message>
        <source>stabile incondizionatamente in tutta la banda</source>
        <translation>unconditionally stable over the whole band</translation>
    </message>
    <message>
        <source>potenzialmente instabile (μ ≤ 1) a </source>
        <translation>potentially unstable (μ ≤ 1) at </translation>
    </message>
    <message>
        <source>: può oscillare fuori banda</source>
        <translation>: it may oscillate out of band</translation>
    </message>
    <message>
        <source>Con </source>
        <translation>With </translation>
    </message>
    <message>
        <source>Con retroazione</source>
        <translation>With feedback</translation>
    </message>
    <message>
        <source>Senza retroazione</source>
        <translation>Without feedback</translation>
    </message>
    <message>
        <source>stabilità sorgente (ΓS)</source>
        <translation>source stability (ΓS)</translation>
    </message>
    <message>
        <source>stabilità carico (ΓL)</source>
        <translation>load stability (ΓL)</translation>
    </message>
    <message>
        <source>μ e MAG con Rf aggiunta al transistore</source>
        <translation>μ and MAG with Rf added to the transistor</translation>
    </message>
    <message>
        <source>stabile (μ &gt; 1)</source>
        <translation>stable (μ &gt; 1)</translation>
    </message>
    <message>
        <source>Rf consigliata </source>
        <translation>Suggested Rf </translation>
    </message>
</context>
</TS>
