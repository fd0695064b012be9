import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { Icon } from '../shell/Icon';
import {
  activeDay,
  calendarCells,
  calendarYears,
  chosenDayText,
  JOURS_SEMAINE,
  NOMS_MOIS,
  openingMonth,
  shiftCalendarYear,
  type CalendarMonth,
} from '../engine/calendar';
import {
  checkDateWhileTyping,
  isoToDisplayDate,
  maskDateInput,
  MESSAGE_DATE_OBLIGATOIRE,
  segmentForCaret,
  todayText,
  typeOverDate,
  validateDate,
} from '../engine/dates';
import { frenchSpacing } from '../engine/typography';

interface Props {
  id: string;
  libelle: string;
  value: string;
  required: boolean;
  externalError?: string;
  onChange: (text: string) => void;
}

const DOUBLE_TAP_MS = 320;

function displayToIso(text: string): string {
  const check = validateDate(text);
  return check.valide && check.iso ? check.iso : '';
}

/** A "JJ/MM/AAAA" input with its mask, checks and calendar popover. */
export function DateField({ id, libelle, value, required, externalError, onChange }: Props) {
  const [ownError, setOwnError] = useState<string | null>(null);
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState<CalendarMonth>(() => openingMonth(value));
  const wrapper = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);
  const native = useRef<HTMLInputElement>(null);
  const calendarButton = useRef<HTMLButtonElement>(null);
  const calendar = useRef<HTMLDivElement>(null);
  const lastTap = useRef(0);

  const error = ownError ?? externalError ?? null;

  const accept = (text: string) => {
    const check = validateDate(text);
    setOwnError(check.valide ? null : check.erreur);
    onChange(text);
    setOpen(false);
  };

  useLayoutEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopImmediatePropagation();
      setOpen(false);
      // The focus returns to the button that opened the calendar.
      calendarButton.current?.focus();
    };
    const onPointer = (e: PointerEvent) => {
      if (wrapper.current && !wrapper.current.contains(e.target as Node)) setOpen(false);
    };
    const onBack = (e: Event) => {
      e.preventDefault();
      setOpen(false);
    };
    window.addEventListener('keydown', onKey, true);
    document.addEventListener('pointerdown', onPointer, true);
    window.addEventListener('orvane-back-cal', onBack);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      document.removeEventListener('pointerdown', onPointer, true);
      window.removeEventListener('orvane-back-cal', onBack);
    };
  }, [open]);

  // On a phone the calendar stands in what is visible, above the on-screen keyboard.
  useEffect(() => {
    const box = calendar.current;
    const viewport = window.visualViewport;
    if (!open || !box || !viewport) return;
    const place = () => {
      const covered = Math.max(0, window.innerHeight - (viewport.offsetTop + viewport.height));
      box.style.setProperty('--orvane-clavier-bas', `${Math.round(covered)}px`);
      box.style.setProperty('--orvane-hauteur-visible', `${Math.floor(viewport.height)}px`);
    };
    place();
    viewport.addEventListener('resize', place);
    viewport.addEventListener('scroll', place);
    return () => {
      viewport.removeEventListener('resize', place);
      viewport.removeEventListener('scroll', place);
    };
  }, [open]);

  const selectSegment = () => {
    const el = input.current;
    if (!el) return;
    const range = segmentForCaret(el.selectionStart ?? 0);
    el.setSelectionRange(range.debut, Math.min(range.fin, el.value.length));
  };

  const toggleCalendar = () => {
    if (!open) {
      setShown(openingMonth(value));
      if (native.current) native.current.value = displayToIso(value);
    }
    setOpen(!open);
  };

  const openSystemPicker = () => {
    const el = native.current;
    if (!el) return;
    try {
      el.showPicker();
    } catch {
      el.click();
    }
  };

  const active = activeDay(value, shown);
  return (
    <div class="orvane-champ-date" ref={wrapper} data-calendrier-ouvert={open ? 'oui' : undefined}>
      <div class="orvane-date-ligne">
        <input
          id={id}
          ref={input}
          type="text"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          value={value}
          aria-invalid={error ? 'true' : undefined}
          class={error ? 'orvane-champ-erreur' : undefined}
          onBeforeInput={(e) => {
            // A complete date takes a typed digit in place of the one at the caret.
            const el = e.currentTarget;
            if (e.inputType !== 'insertText' || el.selectionStart !== el.selectionEnd) return;
            const typed = typeOverDate(el.value, el.selectionStart ?? 0, e.data ?? '');
            if (!typed) return;
            e.preventDefault();
            el.value = typed.texte;
            el.setSelectionRange(typed.curseur, typed.curseur);
            onChange(typed.texte);
            const check = checkDateWhileTyping(typed.texte, required);
            setOwnError(check.valide ? null : check.erreur);
          }}
          onInput={(e) => {
            const masked = maskDateInput(e.currentTarget.value);
            e.currentTarget.value = masked;
            onChange(masked);
            const check = checkDateWhileTyping(masked, required);
            setOwnError(check.valide ? null : check.erreur);
          }}
          onBlur={(e) => {
            const text = e.currentTarget.value.trim();
            if (text === '') setOwnError(required ? MESSAGE_DATE_OBLIGATOIRE : null);
            else {
              const check = validateDate(text);
              setOwnError(check.valide ? null : check.erreur);
            }
          }}
          onDblClick={selectSegment}
          onPointerUp={(e) => {
            if (e.pointerType !== 'touch') return;
            const now = e.timeStamp;
            if (now - lastTap.current < DOUBLE_TAP_MS) selectSegment();
            lastTap.current = now;
          }}
        />
        <button
          type="button"
          ref={calendarButton}
          class="orvane-bouton-calendrier"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${libelle}`}
          onClick={toggleCalendar}
        >
          <Icon name="calendrier" size={18} />
        </button>
        <input
          ref={native}
          type="date"
          class="orvane-date-native"
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => {
            const iso = e.currentTarget.value;
            if (iso) accept(isoToDisplayDate(iso));
          }}
        />
      </div>
      {open && (
        <div
          class="orvane-calendrier"
          role="dialog"
          aria-label={`Calendrier ${libelle}`}
          ref={calendar}
        >
          <div class="orvane-calendrier-tete">
            <button
              type="button"
              title="Reculer de 10 ans"
              onClick={() => setShown({ ...shown, annee: shiftCalendarYear(shown.annee, -10) })}
            >
              -10a
            </button>
            <select
              aria-label="Mois"
              value={shown.mois}
              onChange={(e) => setShown({ ...shown, mois: Number(e.currentTarget.value) })}
            >
              {NOMS_MOIS.map((nom, i) => (
                <option key={nom} value={i + 1}>
                  {nom}
                </option>
              ))}
            </select>
            <select
              aria-label="Année"
              value={shown.annee}
              onChange={(e) => setShown({ ...shown, annee: Number(e.currentTarget.value) })}
            >
              {calendarYears().map((y) => (
                <option key={y} value={y}>
                  {y}
                </option>
              ))}
            </select>
            <button
              type="button"
              title="Avancer de 10 ans"
              onClick={() => setShown({ ...shown, annee: shiftCalendarYear(shown.annee, 10) })}
            >
              +10a
            </button>
          </div>
          <div class="orvane-calendrier-grille">
            {JOURS_SEMAINE.map((j) => (
              <span key={j} class="orvane-calendrier-jour-nom">
                {j}
              </span>
            ))}
            {calendarCells(shown.annee, shown.mois).map((day, i) =>
              day === null ? (
                <span key={`vide-${i}`} />
              ) : (
                <button
                  type="button"
                  key={day}
                  class={day === active ? 'actif' : undefined}
                  onClick={() => accept(chosenDayText(shown.annee, shown.mois, day))}
                >
                  {day}
                </button>
              ),
            )}
          </div>
          <div class="orvane-calendrier-pied">
            <button
              type="button"
              onClick={() => {
                onChange(todayText());
                setOwnError(null);
                setOpen(false);
              }}
            >
              Aujourd'hui
            </button>
            <button type="button" title="Sélecteur système" onClick={openSystemPicker}>
              Système
            </button>
            <button type="button" onClick={() => setOpen(false)}>
              Fermer
            </button>
          </div>
        </div>
      )}
      {error && <p class="orvane-erreur-champ">{frenchSpacing(error)}</p>}
    </div>
  );
}
