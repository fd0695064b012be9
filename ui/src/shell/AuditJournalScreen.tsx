import { useEffect, useRef, useState } from 'preact/hooks';
import { shellDocuments } from '../documents/documentNames';
import { printWithMessage } from '../documents/printDocument';
import { buildAuditJournal, journalInstantText } from '../documents/shellReports';
import type { Orientation } from '../documents/types';
import { copyText } from '../platform/clipboard';
import type { JournalEntry } from '../store/schema';
import {
  COPIED_MS,
  fingerprint,
  progressText,
  readListedEntries,
  verificationMessage,
  verifyWholeJournal,
} from './auditJournal';
import type { ShellContext } from './shellContext';
import './auditJournal.css';

const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));

interface Line {
  texte: string;
  erreur: boolean;
}

/** The fingerprint of one entry: pressing it copies the whole hash. */
function Fingerprint({ hash, onCopyFailed }: { hash: string; onCopyFailed: () => void }) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<number>(0);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  async function copy() {
    if (!(await copyText(hash))) {
      onCopyFailed();
      return;
    }
    setCopied(true);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setCopied(false), COPIED_MS);
  }
  return (
    <button
      type="button"
      class="orvane-empreinte"
      title="Copier l'empreinte SHA-256 complète"
      onClick={() => void copy()}
    >
      {copied ? 'Copié' : fingerprint(hash)}
    </button>
  );
}

/** "Journal d'audit": the last 80 entries, the chain check and the document. */
export function AuditJournalScreen({ shell }: { shell: ShellContext }) {
  const [entries, setEntries] = useState<JournalEntry[] | null>(null);
  const [line, setLine] = useState<Line | null>(null);
  const [verification, setVerification] = useState('');
  const [checking, setChecking] = useState(false);
  const [progress, setProgress] = useState<{ verified: number; total: number } | null>(null);
  const store = shell.store;

  useEffect(() => {
    if (!store) return;
    let current = true;
    readListedEntries(store)
      .then((listed) => current && setEntries(listed))
      .catch((error: unknown) => {
        if (!current) return;
        setEntries([]);
        setLine({
          texte: `Lecture du journal impossible\u00a0: ${failureText(error)}`,
          erreur: true,
        });
      });
    return () => {
      current = false;
    };
  }, [store]);

  async function verify() {
    if (!store || checking) return;
    setChecking(true);
    setProgress(null);
    setLine(null);
    try {
      const text = verificationMessage(
        await verifyWholeJournal(store, (verified, total) => setProgress({ verified, total })),
      );
      setVerification(text);
      setLine({ texte: text, erreur: text.startsWith('Anomalie') });
    } catch (error) {
      setLine({ texte: `Vérification impossible\u00a0: ${failureText(error)}`, erreur: true });
    } finally {
      setChecking(false);
    }
  }

  const listed = entries ?? [];
  const journalDocument = (orientation: Orientation) =>
    buildAuditJournal({ structure: shell.settings, entries: listed, verification, orientation });

  return (
    <section class="orvane-journal" aria-label="Journal d'audit">
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton orvane-principal"
          disabled={checking || !store}
          onClick={() => void verify()}
        >
          Vérifier l'intégrité SHA-256
        </button>
        <button
          type="button"
          class="orvane-bouton"
          disabled={listed.length === 0}
          onClick={() =>
            shell.openDocument({
              build: journalDocument,
              base: shellDocuments.journal.base,
              startOrientation: 'landscape',
            })
          }
        >
          Aperçu & PDF A4
        </button>
        <button
          type="button"
          class="orvane-bouton"
          disabled={listed.length === 0}
          onClick={() =>
            setLine({ texte: printWithMessage(journalDocument('landscape')), erreur: false })
          }
        >
          Imprimer
        </button>
      </div>
      {checking && (
        <div class="orvane-journal-progression" role="status">
          <progress
            max={progress?.total || undefined}
            value={progress?.total ? progress.verified : undefined}
          />
          <span>{progressText(progress)}</span>
        </div>
      )}
      {line && (
        <p
          class={line.erreur ? 'orvane-erreur' : 'orvane-barre-info'}
          role={line.erreur ? 'alert' : 'status'}
        >
          {line.texte}
        </p>
      )}
      {entries === null ? (
        <p>Chargement du journal…</p>
      ) : (
        <div class="orvane-journal-table">
          <table class="orvane-table-liste">
            <thead>
              <tr>
                <th scope="col">Horodatage UTC</th>
                <th scope="col">Utilisateur</th>
                <th scope="col">Action</th>
                <th scope="col">Cible</th>
                <th scope="col">Empreinte</th>
              </tr>
            </thead>
            <tbody>
              {listed.map((e) => (
                <tr key={e.id}>
                  <td class="orvane-journal-instant">{journalInstantText(e.horodatage)}</td>
                  <td>{e.utilisateur}</td>
                  <td>{e.action}</td>
                  <td class="orvane-journal-cible">{e.cible}</td>
                  <td>
                    <Fingerprint
                      hash={String(e.hash_courant ?? '')}
                      onCopyFailed={() =>
                        setLine({
                          texte:
                            'Copie impossible\u00a0: le presse-papiers est indisponible sur cet appareil.',
                          erreur: true,
                        })
                      }
                    />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
